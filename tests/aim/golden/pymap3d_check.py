#!/usr/bin/python3
"""Checks the golden csv and json of one site against pymap3d, an
implementation of the WGS84 geodesy independent of veldaro-aim's
(GeographicLib): for every satellite row, the azimuth, the elevation and
the range from pymap3d's geodetic2aer, the skew from pymap3d's earth-fixed
to east-north-up rotation, and from those the magnetic azimuth, the delay
and the visible flag.

A geostationary satellite stands on the equator 42164170 m from the earth's
centre (the radius of a sidereal-day circular orbit), which is a geodetic
height of that less the WGS84 equatorial radius.

Tolerance: half a unit of each value's last printed digit (the golden file
rounds), plus 1e-9 of that unit for the floating-point difference of two
correct computations. A value derived from two rounded ones (the magnetic
azimuth from the printed declination) gets both halves.

Run by CTest; by hand:
    python3 pymap3d_check.py 35:05:00N 106:37:00W 1600 10 albuquerque.csv albuquerque.json
"""
import csv
import json
import math
import sys

import numpy as np
import pymap3d

GEOSTATIONARY_RADIUS_M = 42164170.0
WGS84 = pymap3d.Ellipsoid('wgs84')
LIGHT_KM_PER_S = 299792.458
SLACK = 1 + 1e-9


def degrees(dms):
    """35:05:00N -> 35.0833..., as the command line reads it."""
    d, m, s = (float(x) for x in dms[:-1].split(':'))
    return (d + m / 60 + s / 3600) * (-1 if dms[-1] in 'SW' else 1)


def skew_deg(az, el, lat0, lon0):
    """The turn of the LNB from upright, positive clockwise as seen from behind
    the dish looking at the satellite, between -90 and 90: the angle, across
    the line of sight, from the site's up to the earth's axis (to which the
    satellite's polarisation is referred), all in the site's east-north-up."""
    los = np.array(pymap3d.aer2enu(az, el, 1.0))
    axis = np.array(pymap3d.ecef2enuv(0.0, 0.0, 1.0, lat0, lon0))
    up = np.array([0.0, 0.0, 1.0])
    up_x = up - (up @ los) * los
    axis_x = axis - (axis @ los) * los
    # East-north-up is right-handed; a right-handed turn about the line of
    # sight is clockwise to one looking along it.
    turn = math.degrees(math.atan2(np.cross(up_x, axis_x) @ los, up_x @ axis_x))
    return (turn + 90) % 180 - 90 if turn != 90 else 90.0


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


def expected(site, sat_longitude):
    lat0, lon0, h0 = site
    az, el, srange = pymap3d.geodetic2aer(0.0, sat_longitude, GEOSTATIONARY_RADIUS_M - WGS84.semimajor_axis,
                                          lat0, lon0, h0, ell=WGS84)
    return az, el, srange / 1000, skew_deg(az, el, lat0, lon0)


def check_row(c, site, min_elevation, row):
    """`row` maps the field names to their golden text (csv) or json values."""
    az, el, range_km, skew = expected(site, float(row['sat_longitude']))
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
        sys.exit('usage: pymap3d_check.py LAT LON HEIGHT_M MIN_ELEVATION FILE.csv|FILE.json...')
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
