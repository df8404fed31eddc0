"""TEME states by python3-sgp4 (Debian's, the revision's own code in its C++
form, WGS-72), the independent reference for veldaro-aim's SGP4/SDP4.

Usage: sgp4_reference.py FILE.tle MINUTES...
Prints for each set of the three-line FILE and each time after its epoch:
catalogue number, minutes, x y z (km), vx vy vz (km/s), error code.
"""
import sys

from sgp4.api import WGS72, Satrec


def main():
    lines = [line.rstrip() for line in open(sys.argv[1]) if line.strip()]
    minutes = [float(m) for m in sys.argv[2:]]
    for name, line1, line2 in zip(lines[0::3], lines[1::3], lines[2::3]):
        satellite = Satrec.twoline2rv(line1, line2, WGS72)
        for t in minutes:
            error, r, v = satellite.sgp4_tsince(t)
            print(satellite.satnum, repr(t), *map(repr, r), *map(repr, v), error)


main()
