#include "aim/geometry/skew.hpp"

#include <cmath>

#include "aim/geometry/turn_words.hpp"

namespace veldaro::aim {

std::string_view skew_view_name(SkewView view) { return view == SkewView::front ? "front" : "behind"; }

double skew_in_view(double behind_skew_deg, SkewView view) {
    return view == SkewView::front ? polarisation_angle(-behind_skew_deg) : behind_skew_deg;
}

double lnb_skew(double behind_skew_deg, double pol_offset_deg) {
    return polarisation_angle(behind_skew_deg + pol_offset_deg);
}

std::string skew_words(double skew_deg) {
    std::string words = turn_words(skew_deg, 1, "cw", "acw");
    // 90 cw and 90 acw are one setting: within a degree of it (as shown) a
    // quarter turn either way is right to a degree, and the words say so.
    if (std::round(std::fabs(skew_deg) * 10) >= 890) words += ", ~90";
    return words;
}

}  // namespace veldaro::aim
