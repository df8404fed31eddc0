#!/usr/bin/python3
"""The pointing of a dish at a geostationary satellite, worked out with
pymap3d, an implementation of the WGS84 geodesy independent of veldaro-aim's
(GeographicLib): the azimuth, the elevation and the range from pymap3d's
geodetic2aer, the skew from its earth-fixed to east-north-up rotation.

A geostationary satellite stands on the equator 42164170 m from the earth's
centre (the radius of a sidereal-day circular orbit), which is a geodetic
height of that less the WGS84 equatorial radius.

Imported by golden_check.py. Run alone, it prints the pointing of each
LAT,LON,HEIGHT_M,SAT_EAST given, to three places, as geometry/wgs84_pointing_test.cpp
pins them:
    python3 pymap3d_pointing.py 35.0833,-106.6167,1600,-101 -33.9,151.2,0,156

With --full first, it prints each as a csv line at full precision
(lat,lon,height_m,sat_east,azimuth,elevation,skew,range_km), as
wgs84_pointing_reference.csv holds them:
    python3 pymap3d_pointing.py --full 35.0833,-106.6167,1600,-101 > wgs84_pointing_reference.csv

With --earth-fixed first, each is LAT,LON,HEIGHT_M,X,Y,Z: a satellite
anywhere, at X, Y, Z metres in the earth-centred, earth-fixed frame, and
each is printed as a csv line at full precision
(lat,lon,height_m,x,y,z,azimuth,elevation,skew,range_km), as
wgs84_pointing_earth_fixed.csv holds them:
    python3 pymap3d_pointing.py --earth-fixed 35.0833,-106.6167,1600,0,-20e6,17e6 > wgs84_pointing_earth_fixed.csv
"""
import math
import sys

import numpy as np
import pymap3d

GEOSTATIONARY_RADIUS_M = 42164170.0
WGS84 = pymap3d.Ellipsoid('wgs84')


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


def pointing(lat0, lon0, h0, sat_east):
    """Degrees and metres in; azimuth, elevation and skew in degrees, range in km out."""
    az, el, srange = pymap3d.geodetic2aer(0.0, sat_east, GEOSTATIONARY_RADIUS_M - WGS84.semimajor_axis,
                                          lat0, lon0, h0, ell=WGS84)
    return az, el, skew_deg(az, el, lat0, lon0), srange / 1000


def earth_fixed_pointing(lat0, lon0, h0, x, y, z):
    """As pointing(), for a satellite at x, y, z metres, earth-centred and earth-fixed."""
    az, el, srange = pymap3d.ecef2aer(x, y, z, lat0, lon0, h0, ell=WGS84)
    return az, el, skew_deg(az, el, lat0, lon0), srange / 1000


def main():
    if sys.argv[1:2] == ['--earth-fixed']:
        for pair in sys.argv[2:]:
            print(pair + ',' + ','.join(repr(float(v)) for v in earth_fixed_pointing(*(float(x) for x in pair.split(',')))))
        return
    full = sys.argv[1:2] == ['--full']
    for pair in sys.argv[2 if full else 1:]:
        lat, lon, h, sat = (float(x) for x in pair.split(','))
        az, el, skew, range_km = pointing(lat, lon, h, sat)
        if full:
            print(f'{pair},{az!r},{el!r},{skew!r},{range_km!r}')
        else:
            print(f'{pair}: azimuth {az:.3f} elevation {el:.3f} skew {skew:.3f} range_km {range_km:.3f}')


if __name__ == '__main__':
    main()
