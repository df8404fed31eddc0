#!/usr/bin/python3
"""How far a height measured from the sea instead of the WGS84 ellipsoid
turns a dish's look angles, worked out with pymap3d's geodetic2aer,
independently of veldaro-aim: the largest change of the azimuth or the
elevation of a geostationary satellite above the horizon, over sites from
80 S to 80 N at 0 and 3000 m and satellites up to 80 degrees east or west
of them, for a height raised by 50 m and by 106 m (the geoid's farthest
from the ellipsoid, south of India). It printed:
    50 m: 0.0000695 degrees
    106 m: 0.0001474 degrees
The man page's "50 m turn a look angle by under 0.0001 degree (106 m by
under 0.0002)" says so, and runs/sheet_rows_runs_test.cpp holds the program's
own look angles to the same bounds.
    /usr/bin/python3 height_datum_reference.py
"""
import pymap3d

GEOSTATIONARY_HEIGHT_M = 42164170.0 - 6378137.0  # above the equator's ellipsoid


def largest_turn(raised_m):
    largest = 0.0
    for latitude in range(-80, 81, 5):
        for east in range(-80, 81, 5):
            for height in (0.0, 3000.0):
                low = pymap3d.geodetic2aer(0.0, east, GEOSTATIONARY_HEIGHT_M, latitude, 0.0, height)
                high = pymap3d.geodetic2aer(0.0, east, GEOSTATIONARY_HEIGHT_M, latitude, 0.0, height + raised_m)
                if low[1] > 0:
                    largest = max(largest, abs(low[0] - high[0]), abs(low[1] - high[1]))
    return largest


for raised in (50.0, 106.0):
    print(f"{raised:.0f} m: {largest_turn(raised):.7f} degrees")
