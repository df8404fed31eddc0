#!/usr/bin/python3
"""The installer's settings of a few sites, worked out independently of
veldaro-aim for its tests, straight from the textbook formulas:

- the motorised polar mount on a spherical earth, k = 6378.137 / 42164.17:
  declination offset atan(k sin|lat| / (1 - k cos lat)), motor angle
  atan2(sin dL, cos dL - k cos lat) with dL = site - satellite longitude
  (positive: west of the meridian);
- the LNB skew on the WGS84 ellipsoid, seen from behind the dish looking at
  the satellite: the turn, clockwise positive, from the site's vertical to
  the earth's axis, both projected on the plane across the line of sight;
- an offset dish's face: elevation less the offset; and an angle finder
  laid on it, from the face's own vectors: the angle between its plane and
  the horizontal (0 to 90), and the way its top leans (back, away from the
  satellite, or forward);
- the LNB setting of a satellite whose polarisation plane is tilted by an
  offset, seen from behind the dish looking at the satellite, clockwise
  positive: both turns are about the line of sight, so the setting seen
  from behind is the skew plus the offset, as a line (above -90 up to 90);
  facing the dish, the same turn is seen the other way round.

Run once; its output is pinned in geometry/dish_mount_test.cpp,
geometry/skew_test.cpp and runs/lnb_setting_runs_test.cpp.
    python3 installer_reference.py
"""
from math import acos, atan, atan2, cos, degrees, radians, sin, sqrt

import numpy as np

K = 6378.137 / 42164.17
WGS84_A = 6378137.0
WGS84_F = 1 / 298.257223563
GEO_RADIUS_M = 42164170.0


def declination_offset(lat):
    return degrees(atan(K * sin(radians(abs(lat))) / (1 - K * cos(radians(lat)))))


def motor_angle(lat, lon, sat):
    dl = radians(lon - sat)
    return degrees(atan2(sin(dl), cos(dl) - K * cos(radians(lat))))


def skew_from_behind(lat, lon, h, sat):
    la, lo = radians(lat), radians(lon)
    e2 = WGS84_F * (2 - WGS84_F)
    n = WGS84_A / sqrt(1 - e2 * sin(la) ** 2)
    site = np.array([(n + h) * cos(la) * cos(lo), (n + h) * cos(la) * sin(lo), (n * (1 - e2) + h) * sin(la)])
    up = np.array([cos(la) * cos(lo), cos(la) * sin(lo), sin(la)])
    s = np.array([GEO_RADIUS_M * cos(radians(sat)), GEO_RADIUS_M * sin(radians(sat)), 0.0])
    los = (s - site) / np.linalg.norm(s - site)
    a = up - (up @ los) * los
    b = np.array([0.0, 0, 1]) - los[2] * los
    # Looking along los, a right-handed turn about it is clockwise.
    turn = degrees(atan2(np.cross(a, b) @ los, a @ b))
    return 90 - (90 - turn) % 180  # a line, not an arrow: above -90 up to 90


def as_line(degrees_):
    return 90 - (90 - degrees_) % 180


def words(degrees_):
    text = f'{abs(degrees_):.1f}'
    return text if text == '0.0' else text + (' cw' if degrees_ > 0 else ' acw')


def angle_finder(elevation, offset):
    """The face in the vertical plane through the beam, as (forward, up):
    its normal leaves the offset below the beam. An angle finder shows the
    angle between the face's plane and the horizontal, which is the
    normal's angle from the vertical, folded to 0..90."""
    t = radians(elevation - offset)
    normal = (cos(t), sin(t))
    from_vertical = degrees(acos(min(1.0, abs(normal[1]))))
    upward = (-sin(t), cos(t))  # along the face, up its height
    if abs(upward[0]) < 1e-12:
        return from_vertical, 'upright'
    return from_vertical, 'back' if upward[0] < 0 else 'forward'


def main():
    for name, lat, lon, sats in [('Berlin', 52.5, 13.4, [19.2, -0.8, 28.2]), ('Munich', 48.1, 11.6, [-30.0]),
                                 ('Sydney', -33.9, 151.2, [140.0, 151.2]), ('Suva', -18.1, 178.4, [-170.0])]:
        print(f'{name}: declination offset {declination_offset(lat):.4f},'
              f' arc top {90 - abs(lat) - declination_offset(lat):.4f}')
        for sat in sats:
            print(f'  motor angle to {sat}: {motor_angle(lat, lon, sat):.4f}')
    print(f'Albuquerque, 48.838 with offset 22.6: face tilt {48.838 - 22.6:.3f}, inclinometer {90 - 48.838 + 22.6:.3f}')
    for elevation, offset in [(48.838, 22.6), (21.350, 26), (10.6, 22.3), (30.0, 22.3), (85.0, 0.0),
                              (22.3, 22.3)]:
        reading, lean = angle_finder(elevation, offset)
        print(f'angle finder on the face, elevation {elevation} with offset {offset}: {reading:.3f} {lean}')
    for lat, lon, h, sat in [(35.0833, -106.6167, 1600, -60), (35.0833, -106.6167, 1600, -139),
                             (-33.9, 151.2, 0, 156), (-33.9, 151.2, 0, 140)]:
        print(f'skew from behind at {lat}, {lon}, {h} m to {sat}: {skew_from_behind(lat, lon, h, sat):.3f}')
    for sat, offset in [(19.2, -7), (28.2, 3.5), (-0.8, 85), (9.0, 0)]:
        skew = skew_from_behind(52.52, 13.405, 0, sat)
        lnb = as_line(skew + offset)
        print(f'Berlin 52.52, 13.405, 0 m to {sat} with offset {offset}: skew {skew:.3f}, LNB {lnb:.3f}; behind'
              f' "{words(skew)}" "{words(lnb)}", front "{words(-skew)}" "{words(as_line(-lnb))}"')


main()
