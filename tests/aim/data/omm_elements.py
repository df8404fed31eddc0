"""The elements python3-sgp4 (Debian's) reads from an element file, the
independent check that veldaro-aim's readers read OMM's three forms and the
TLE form alike.

Usage: omm_elements.py FILE
FILE is OMM's JSON (.json), CSV (.csv) or XML (.xml), read with sgp4's omm
module, or a three-line TLE (.tle). Prints a line a set: catalogue number,
the epoch as days from 1950 January 0.0 UTC, then BSTAR, inclination,
right ascension of the node, eccentricity, argument of perigee, mean
anomaly (rad) and Kozai mean motion (rad/min), as sgp4 holds them.
"""
import json
import sys

from sgp4 import omm
from sgp4.api import WGS72, Satrec

JD_OF_DAY_1950 = 2433281.5


def satellites(path):
    if path.endswith('.tle'):
        lines = [line.rstrip() for line in open(path) if line.strip()]
        for line1, line2 in zip(lines[1::3], lines[2::3]):
            yield Satrec.twoline2rv(line1, line2, WGS72)
        return
    with open(path) as f:
        if path.endswith('.json'):
            records = json.load(f)
        elif path.endswith('.csv'):
            records = list(omm.parse_csv(f))
        else:
            records = list(omm.parse_xml(f))
    for fields in records:
        satellite = Satrec()
        omm.initialize(satellite, fields)
        yield satellite


def main():
    for s in satellites(sys.argv[1]):
        epoch = (s.jdsatepoch - JD_OF_DAY_1950) + s.jdsatepochF
        print(s.satnum, repr(epoch), *map(repr, (s.bstar, s.inclo, s.nodeo, s.ecco, s.argpo, s.mo, s.no_kozai)))


main()
