#include "aim/output/occupancy.hpp"

#include <algorithm>
#include <cmath>

namespace veldaro::aim {

namespace {

// The bits of pixels x0 to x1 (inclusive) that fall in word w.
std::uint64_t word_mask(int x0, int x1, int w) {
    const int from = std::max(x0 - w * 64, 0);
    const int to = std::min(x1 - w * 64, 63);
    if (from > to) return 0;
    const std::uint64_t up_to = to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
    return up_to & ~((std::uint64_t{1} << from) - 1);
}

}  // namespace

Occupancy::Occupancy(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), words_((width_ + 63) / 64),
      bits_(static_cast<std::size_t>(words_) * static_cast<std::size_t>(height_)) {}

Occupancy::Span Occupancy::span_of(const Box& box) const {
    // Every pixel the box touches, so that two boxes apart by less than a
    // pixel may count as touching, never the other way round.
    const auto first = [](double v) { return static_cast<int>(std::floor(v)); };
    const auto last = [](double v) { return static_cast<int>(std::ceil(v)) - 1; };
    return {std::max(first(box.x0), 0), std::min(last(box.x1), width_ - 1), std::max(first(box.y0), 0),
            std::min(last(box.y1), height_ - 1)};
}

bool Occupancy::is_free(const Box& box) const {
    if (box.x0 < 0 || box.y0 < 0 || box.x1 > width_ || box.y1 > height_) return false;
    const Span s = span_of(box);
    for (int y = s.y0; y <= s.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(words_);
        for (int w = s.x0 / 64; w <= s.x1 / 64; ++w) {
            if ((bits_[row + static_cast<std::size_t>(w)] & word_mask(s.x0, s.x1, w)) != 0) return false;
        }
    }
    return true;
}

void Occupancy::set(const Box& box, bool taken) {
    const Span s = span_of(box);
    for (int y = s.y0; y <= s.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(words_);
        for (int w = s.x0 / 64; w <= s.x1 / 64; ++w) {
            std::uint64_t& word = bits_[row + static_cast<std::size_t>(w)];
            word = taken ? word | word_mask(s.x0, s.x1, w) : word & ~word_mask(s.x0, s.x1, w);
        }
    }
}

void Occupancy::take(const Box& box) { set(box, true); }

void Occupancy::give_back(const Box& box) { set(box, false); }

void Occupancy::take(const Segment& segment, double half_width) {
    for (const Box& b : points_along(segment, half_width)) set(b, true);
}

void Occupancy::give_back(const Segment& segment, double half_width) {
    for (const Box& b : points_along(segment, half_width)) set(b, false);
}

bool Occupancy::taken_at(double x, double y) const {
    const int px = static_cast<int>(std::floor(x));
    const int py = static_cast<int>(std::floor(y));
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return false;
    const std::size_t row = static_cast<std::size_t>(py) * static_cast<std::size_t>(words_);
    return ((bits_[row + static_cast<std::size_t>(px / 64)] >> (px % 64)) & 1U) != 0;
}

int Occupancy::longest_taken_run(const Segment& segment) const {
    int run = 0;
    int longest = 0;
    for (const Box& b : points_along(segment, 0)) {
        run = taken_at(b.x0, b.y0) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

std::vector<Box> points_along(const Segment& segment, double half_width) {
    const double length = std::hypot(segment.x1 - segment.x0, segment.y1 - segment.y0);
    const int steps = std::max(static_cast<int>(std::ceil(length)), 1);
    std::vector<Box> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = segment.x0 + t * (segment.x1 - segment.x0);
        const double y = segment.y0 + t * (segment.y1 - segment.y0);
        points.push_back({x - half_width, y - half_width, x + half_width, y + half_width});
    }
    return points;
}

}  // namespace veldaro::aim
