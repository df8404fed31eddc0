#include "aim/geometry/skew.hpp"


namespace veldaro::aim {

std::string_view skew_view_name(SkewView view) { return view == SkewView::front ? "front" : "behind"; }

double skew_in_view(double behind_skew_deg, SkewView view) {
    return view == SkewView::front ? polarisation_angle(-behind_skew_deg) : behind_skew_deg;
}

double lnb_skew(double behind_skew_deg, double pol_offset_deg) {
    return polarisation_angle(behind_skew_deg + pol_offset_deg);
}

}  // namespace veldaro::aim
