#!/usr/bin/python3
"""The peer of veldaro-aim's batch: the same site and satellite pairs through
pymap3d's vectorised geodetic2aer (numpy, one core).

    pymap3d_peer.py SITES.csv SATELLIT.LST

SITES.csv holds name,latitude,longitude,height_m lines without a header; the
list one "position_w,name" record a line. Prints: pairs, seconds reading,
seconds computing.
"""
import sys
import time

import numpy as np
import pymap3d

# A geostationary satellite on the equator 42,164.17 km from the centre is
# that far less the equatorial radius above the ellipsoid.
SATELLITE_HEIGHT_M = 42_164_170.0 - 6_378_137.0
SITES_PER_CHUNK = 10_000  # keeps numpy's arrays to some tens of megabytes


def main():
    sites_file, list_file = sys.argv[1:3]
    start = time.perf_counter()
    sites = np.loadtxt(sites_file, delimiter=",", usecols=(1, 2, 3), ndmin=2)
    with open(list_file, newline="") as f:
        sat_east = np.array([-float(line.split(",", 1)[0]) for line in f if line.strip()])
    read = time.perf_counter()
    pairs = 0
    for first in range(0, len(sites), SITES_PER_CHUNK):
        chunk = sites[first:first + SITES_PER_CHUNK]
        lat = np.repeat(chunk[:, 0], len(sat_east))
        lon = np.repeat(chunk[:, 1], len(sat_east))
        h = np.repeat(chunk[:, 2], len(sat_east))
        sat = np.tile(sat_east, len(chunk))
        az, el, srange = pymap3d.geodetic2aer(np.zeros_like(sat), sat, np.full_like(sat, SATELLITE_HEIGHT_M),
                                              lat, lon, h)
        pairs += az.size
    done = time.perf_counter()
    print(pairs, f"{read - start:.3f}", f"{done - read:.3f}")


main()
