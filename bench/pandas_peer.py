#!/usr/bin/python3
"""The like-for-like peer of veldaro-aim's batch: what a user would otherwise
write with pandas and pymap3d. Reads the sites csv with pandas, pairs each
site with every satellite, computes azimuth, elevation and range with
pymap3d's vectorised geodetic2aer, and writes the csv with to_csv.

    pandas_peer.py SITES.csv SATELLIT.LST OUTPUT.csv

SITES.csv holds name,latitude,longitude,height_m lines without a header; the
list one "position_w,name" record a line. The sites are read in chunks so
that memory stays within some hundreds of megabytes.
"""
import sys

import numpy as np
import pandas as pd
import pymap3d

# A geostationary satellite on the equator 42,164.17 km from the centre is
# that far less the equatorial radius above the ellipsoid.
SATELLITE_HEIGHT_M = 42_164_170.0 - 6_378_137.0
SITES_PER_CHUNK = 10_000


def satellites(list_file):
    with open(list_file, newline="") as f:
        records = [line.rstrip("\r\n").split(",", 1) for line in f if line.strip()]
    return pd.DataFrame({"satellite": [name for _, name in records],
                         "sat_longitude": [-float(position) for position, _ in records]})


def main():
    sites_file, list_file, output_file = sys.argv[1:4]
    sats = satellites(list_file)
    chunks = pd.read_csv(sites_file, header=None, names=["site", "latitude", "longitude", "height_m"],
                         chunksize=SITES_PER_CHUNK)
    with open(output_file, "w", newline="") as out:
        for number, chunk in enumerate(chunks):
            pairs = chunk.merge(sats, how="cross")
            az, el, srange = pymap3d.geodetic2aer(np.zeros(len(pairs)), pairs["sat_longitude"].to_numpy(),
                                                  np.full(len(pairs), SATELLITE_HEIGHT_M),
                                                  pairs["latitude"].to_numpy(), pairs["longitude"].to_numpy(),
                                                  pairs["height_m"].to_numpy())
            pairs["azimuth"] = az
            pairs["elevation"] = el
            pairs["range_km"] = srange / 1000
            pairs["visible"] = el > 0
            pairs.to_csv(out, header=number == 0, index=False, float_format="%.2f")


main()
