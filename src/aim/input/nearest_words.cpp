#include "aim/input/nearest_words.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

#include "aim/input/text.hpp"

namespace veldaro::aim {

std::size_t edit_distance(std::string_view a, std::string_view b) {
    // One row of the table at a time: row[j] is the distance of a's first i
    // letters from b's first j.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::vector<std::string> nearest_words(std::string_view word, const std::vector<std::string>& candidates,
                                       std::size_t most) {
    const std::string upper = ascii_upper(word);
    std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, index
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        ranked.emplace_back(edit_distance(upper, ascii_upper(candidates[i])), i);
    }
    std::stable_sort(ranked.begin(), ranked.end());
    std::vector<std::string> nearest;
    for (std::size_t i = 0; i < ranked.size() && i < most; ++i) nearest.push_back(candidates[ranked[i].second]);
    return nearest;
}

}  // namespace veldaro::aim
