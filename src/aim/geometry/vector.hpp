// Three-dimensional vectors in the earth-centred frames of veldaro-aim
// (metres, or unitless for a direction), and the few operations on them.
#pragma once

#include "aim/geometry/part.hpp"

#include <array>
#include <cmath>

#include "aim/geometry/angles.hpp"

namespace veldaro::aim {

using Vector3 = std::array<double, 3>;

inline double dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The length, without overflow or underflow on the way.
inline double norm(const Vector3& v) { return std::hypot(v[0], v[1], v[2]); }

// `v` less its part along the unit vector `axis`.
inline Vector3 across(const Vector3& v, const Vector3& axis) {
    const double along = dot(v, axis);
    return {v[0] - along * axis[0], v[1] - along * axis[1], v[2] - along * axis[2]};
}

// The angle between two unit vectors in degrees, 0 to 180; exact to a few
// units in the last place at any angle (atan2 of the cross and dot products).
inline double separation_deg(const Vector3& a, const Vector3& b) {
    return degrees(std::atan2(norm(cross(a, b)), dot(a, b)));
}

}  // namespace veldaro::aim
