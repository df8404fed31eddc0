#include "aim/output/label_placement.hpp"

#include <algorithm>
#include <cmath>

namespace veldaro::aim {

namespace {

constexpr int LEVELS = 30;

struct Candidate {
    double distance;
    Box box;
};

// Above or below the mark, then beside it, then further out: the same
// fixed set of places for every label, nearest first (a vertical step
// counts half again, as a label beside its mark reads more easily).
std::vector<Candidate> candidates(const LabelMark& m, const Box& area, double height) {
    const double step = height + 1;  // one row of labels and a pixel between
    std::vector<Candidate> found;
    found.reserve(std::size_t{LEVELS} * 12);
    const auto add = [&](double x0, double y0) {
        x0 = std::clamp(x0, area.x0, area.x1 - m.width);
        const Box b{x0, y0, x0 + m.width, y0 + height};
        if (b.y0 < area.y0 || b.y1 > area.y1 || b.x0 < area.x0 || b.x1 > area.x1) return;
        const double dx = (b.x0 + b.x1) / 2 - m.x;
        const double dy = (b.y0 + b.y1) / 2 - m.y;
        found.push_back({std::hypot(dx, dy * 1.5), b});
    };
    for (int level = 0; level < LEVELS; ++level) {
        const double up = m.y - MARK_HALF - 1 - height - level * step;
        const double down = m.y + MARK_HALF + 1 + level * step;
        for (const double shift : {0.0, 0.5, -0.5, 1.0, -1.0}) {
            add(m.x - m.width / 2 + shift * m.width, up);
            add(m.x - m.width / 2 + shift * m.width, down);
        }
        // Beside the mark: rows alternately above and below it, and a
        // column further out every eight levels.
        const int row = (level % 2 == 0 ? 1 : -1) * ((level + 1) / 2);
        const int column = level / 8;
        const double beside = m.y - height / 2 + row * step;
        add(m.x + MARK_HALF + 3 + column * (m.width + 8), beside);
        add(m.x - MARK_HALF - 3 - m.width - column * (m.width + 8), beside);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    return found;
}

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

bool Occupancy::free(const Box& box) const {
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

void Occupancy::take(const Box& box) {
    const Span s = span_of(box);
    for (int y = s.y0; y <= s.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(words_);
        for (int w = s.x0 / 64; w <= s.x1 / 64; ++w) {
            bits_[row + static_cast<std::size_t>(w)] |= word_mask(s.x0, s.x1, w);
        }
    }
}

std::vector<std::optional<Box>> place_labels(const std::vector<LabelMark>& marks, const Box& area,
                                             double label_height, const std::vector<Box>& keep_clear) {
    Occupancy taken(static_cast<int>(std::ceil(area.x1)) + 1, static_cast<int>(std::ceil(area.y1)) + 1);
    for (const LabelMark& m : marks) taken.take({m.x - MARK_HALF, m.y - MARK_HALF, m.x + MARK_HALF, m.y + MARK_HALF});
    for (const Box& b : keep_clear) taken.take(b);
    std::vector<std::optional<Box>> placed;
    placed.reserve(marks.size());
    for (const LabelMark& m : marks) {
        placed.emplace_back();
        for (const Candidate& c : candidates(m, area, label_height)) {
            if (!taken.free(c.box)) continue;
            taken.take(c.box);
            placed.back() = c.box;
            break;
        }
    }
    return placed;
}

}  // namespace veldaro::aim
