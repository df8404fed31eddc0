#!/usr/bin/python3
"""Checks the golden csv and json of one site against pymap3d: for every
satellite row, the azimuth, the elevation, the skew and the range from
pymap3d_pointing.py beside this file, and from those the magnetic azimuth,
the delay and the visible flag.

Tolerance: half a unit of each value's last printed digit (the golden file
rounds), plus 1e-9 of that unit for the floating-point difference of two
correct computations. A value derived from two rounded ones (the magnetic
azimuth from the printed declination) gets both halves. The declination
itself is the World Magnetic Model's, checked against NOAA's test values by
sky/declination_test.cpp, not here.

Run by CTest; by hand, from tests/aim:
    python3 data/golden_check.py 35:05:00N 106:37:00W 1600 10 golden/albuquerque.csv golden/albuquerque.json
"""
import csv
import json
import sys

from pymap3d_pointing import pointing

LIGHT_KM_PER_S = 299792.458
SLACK = 1 + 1e-9


def degrees(dms):
    """35:05:00N -> 35.0833..., as the command line reads it."""
    d, m, s = (float(x) for x in dms[:-1].split(':'))
    return (d + m / 60 + s / 3600) * (-1 if dms[-1] in 'SW' else 1)


def decimals(text):
    return len(text.split('.')[1]) if '.' in text else 0


class Checker:
    def __init__(self, where, places=None):
        self.where = where
        self.places = places or {}
        self.faults = []

    def near(self, what, text, want, extra_halves=0):
        """`text` is the golden text of a value whose true value is `want`."""
        unit = 10.0 ** -max(decimals(text), self.places.get(what, 0))
        tolerance = (0.5 + 0.5 * extra_halves) * unit * SLACK
        if not abs(float(text) - want) <= tolerance:
            self.faults.append(f'{self.where}: {what} {text}, pymap3d gives {want:.6f} (tolerance {tolerance:g})')

    def equal(self, what, got, want):
        if got != want:
            self.faults.append(f'{self.where}: {what} {got!r}, expected {want!r}')


def check_row(c, site, min_elevation, row):
    """`row` maps the field names to their golden text (csv) or json values."""
    az, el, skew, range_km = pointing(*site, float(row['sat_longitude']))
    declination = float(row['declination'])
    c.near('azimuth', row['azimuth'], az)
    c.near('elevation', row['elevation'], el)
    c.near('range_km', row['range_km'], range_km)
    c.near('skew', row['skew'], skew)
    magnetic = (az - declination) % 360
    c.near('magnetic_azimuth', row['magnetic_azimuth'], magnetic, extra_halves=1)
    if 'delay_ms' in row:
        c.near('delay_ms', row['delay_ms'], range_km / LIGHT_KM_PER_S * 1000)
    visible = row['visible'] in ('true', True)
    # Only a satellite within rounding of the threshold could go either way.
    if abs(el - min_elevation) > 1e-6:
        c.equal('visible', visible, el >= min_elevation)


def check_csv(path, site, min_elevation):
    with open(path, newline='', encoding='utf-8') as f:
        rows = list(csv.DictReader(f))
    faults, count = [], 0
    for n, row in enumerate(rows, start=2):
        c = Checker(f'{path}:{n}')
        c.near('latitude', row['latitude'], site[0])
        c.near('longitude', row['longitude'], site[1])
        c.near('height_m', row['height_m'], site[2])
        check_row(c, site, min_elevation, row)
        c.equal('clearance', row['clearance'], '')
        faults += c.faults
        count += 1
    return faults, count


def check_json(path, site, min_elevation):
    # Keep each number's text, so that its printed digits give its rounding.
    with open(path, encoding='utf-8') as f:
        doc = json.load(f, parse_float=str, parse_int=str)
    head = Checker(f'{path}: site')
    head.near('latitude', doc['site']['latitude'], site[0])
    head.near('longitude', doc['site']['longitude'], site[1])
    head.near('height_m', doc['site']['height_m'], site[2])
    head.equal('min_elevation', float(doc['site']['min_elevation']), min_elevation)
    faults = head.faults
    # json drops a number's trailing zeros (55.10 is 55.1): a field's
    # rounding is the most decimals any satellite shows in it.
    places = {}
    for sat in doc['satellites']:
        for field, value in sat.items():
            if isinstance(value, str):
                places[field] = max(places.get(field, 0), decimals(value))
    for i, sat in enumerate(doc['satellites']):
        c = Checker(f'{path}: satellites[{i}] {sat["satellite"]}', places)
        check_row(c, site, min_elevation, dict(sat, declination=doc['site']['declination']))
        c.equal('clearance', sat['clearance'], None)
        faults += c.faults
    return faults, len(doc['satellites'])


def main():
    if len(sys.argv) < 6:
        sys.exit('usage: golden_check.py LAT LON HEIGHT_M MIN_ELEVATION FILE.csv|FILE.json...')
    site = (degrees(sys.argv[1]), degrees(sys.argv[2]), float(sys.argv[3]))
    min_elevation = float(sys.argv[4])
    faults = []
    for path in sys.argv[5:]:
        found, count = (check_json if path.endswith('.json') else check_csv)(path, site, min_elevation)
        if count == 0:
            found.append(f'{path}: no satellite to check')
        print(f'{path}: {count} satellites, {len(found)} disagreements')
        faults += found
    for fault in faults:
        print(fault, file=sys.stderr)
    sys.exit(1 if faults else 0)


main()
