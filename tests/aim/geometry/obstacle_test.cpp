#include "aim/geometry/obstacle.hpp"

#include <gtest/gtest.h>

namespace veldaro::aim {
namespace {

// Worked by hand: D tan(e) plus the ground's fall D^2 / (2 x 6371008.8 m).
struct ObstacleCase {
    double elevation_deg, distance_m, height_m;
};

const ObstacleCase CASES[] = {
    {45, 10, 10 + 100 / 12742017.6},                      // a tree in the garden
    {30, 20, 20 * 0.5773502692 + 400 / 12742017.6},       // the neighbour's roof
    {26.565051177, 6, 3 + 36 / 12742017.6},               // tan e = 1/2
    {10, 5000, 5000 * 0.1763269807 + 25e6 / 12742017.6},  // a hill, where the curve adds 1.96 m
};

TEST(Obstacle, TallestObstacleTheLineOfSightClears) {
    for (const ObstacleCase& c : CASES) {
        EXPECT_NEAR(max_obstacle_height(c.elevation_deg, c.distance_m), c.height_m, 1e-6) << c.elevation_deg;
    }
}

TEST(Obstacle, LeastDistanceFromAnObstacleOfAGivenHeight) {
    for (const ObstacleCase& c : CASES) {
        EXPECT_NEAR(min_obstacle_distance(c.elevation_deg, c.height_m), c.distance_m, 1e-6) << c.elevation_deg;
    }
}

// At a grazing elevation the distance is ruled by the curve: d = sqrt(2 R H).
TEST(Obstacle, AtAGrazingElevationTheEarthsCurveDecides) {
    EXPECT_NEAR(min_obstacle_distance(1e-9, 10), 11288.05, 0.01);
}

}  // namespace
}  // namespace veldaro::aim
