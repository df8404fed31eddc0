#!/usr/bin/python3
"""When the sun stands at a given true azimuth, seen from a site, worked out
independently of veldaro-aim for its test: the sun and the site of
sun_outage_reference.py (the NOAA Global Monitoring Laboratory's solar
position equations, after Meeus, and the WGS84 ellipsoid), the sun's
azimuth and elevation from its east, north and up components, sampled every
2 seconds through the interval; a pass is where the azimuth crosses the
given one with the sun above the horizon (its centre, no refraction), the
time interpolated linearly between the samples.

Run once per case; its output is pinned in sky/sun_aim_test.cpp.
    python3 sun_aim_reference.py LAT LON HEIGHT_M AZIMUTH START_UTC HOURS
    python3 sun_aim_reference.py 35.0833 -106.6167 1600 170.283 2026-12-24T07:00 24
"""
import sys
from datetime import datetime, timedelta, timezone

import numpy as np

from sun_outage_reference import ecef, sun_earth_fixed_m


def main():
    lat, lon, h, azimuth = map(float, sys.argv[1:5])
    start = datetime.fromisoformat(sys.argv[5]).replace(tzinfo=timezone.utc)
    hours = float(sys.argv[6])
    site = ecef(lat, lon, h)
    la, lo = np.radians(lat), np.radians(lon)
    east = np.array([-np.sin(lo), np.cos(lo), 0])
    north = np.array([-np.sin(la) * np.cos(lo), -np.sin(la) * np.sin(lo), np.cos(la)])
    up = np.array([np.cos(la) * np.cos(lo), np.cos(la) * np.sin(lo), np.sin(la)])
    step_s = 2.0
    seconds = np.arange(0, hours * 3600, step_s)
    jd = 2440587.5 + (start.timestamp() + seconds) / 86400
    sun = sun_earth_fixed_m(jd) - site[:, None]
    sun /= np.linalg.norm(sun, axis=0)
    e, n, u = east @ sun, north @ sun, up @ sun
    # The azimuth less the given one, in -180 to 180: a pass is a change of
    # sign by a small step (a change by nearly 360 is the opposite bearing).
    off = (np.degrees(np.arctan2(e, n)) - azimuth + 180) % 360 - 180
    elevation = np.degrees(np.arcsin(u))
    for i in range(len(seconds) - 1):
        a, b = off[i], off[i + 1]
        if (a > 0) != (b > 0) and abs(a - b) < 180 and elevation[i] > 0 and elevation[i + 1] > 0:
            f = a / (a - b)
            at = start + timedelta(seconds=seconds[i] + f * step_s)
            print(at.strftime('%Y-%m-%dT%H:%M:%SZ'), f'{elevation[i] + f * (elevation[i + 1] - elevation[i]):.3f}')


main()
