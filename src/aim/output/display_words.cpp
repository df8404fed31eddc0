#include "aim/output/display_words.hpp"

#include <cmath>

#include "aim/core/number_text.hpp"

namespace veldaro::aim {

const char* state_words(SkyState state) {
    switch (state) {
    case SkyState::Ok: return "ok";
    case SkyState::Low: return "low";
    case SkyState::Blocked: return "blocked";
    case SkyState::BelowHorizon: return "below horizon";
    }
    return "";
}

std::string turn_words(double angle_deg, int decimals, std::string_view positive_word,
                       std::string_view negative_word) {
    std::string text = format_fixed(std::fabs(angle_deg), decimals);
    if (text.find_first_not_of("0.") == std::string::npos) return text;
    text += ' ';
    text += angle_deg > 0 ? positive_word : negative_word;
    return text;
}

std::string skew_words(double skew_deg) {
    std::string words = turn_words(skew_deg, 1, "cw", "acw");
    // 90 cw and 90 acw are one setting: within a degree of it (as shown) a
    // quarter turn either way is right to a degree, and the words say so.
    if (std::round(std::fabs(skew_deg) * 10) >= 890) words += ", ~90";
    return words;
}

std::string face_tilt_words(double face_tilt_deg, int decimals) {
    return turn_words(face_tilt_deg, decimals, "back", "forward");
}

std::string inclinometer_words(double inclinometer_deg, int decimals) {
    std::string words = turn_words(inclinometer_deg, decimals, "back", "forward");
    const std::string upright = decimals > 0 ? "90." + std::string(static_cast<std::size_t>(decimals), '0') : "90";
    if (words.starts_with(upright + " ")) words.resize(upright.size());
    return words;
}

std::string motor_angle_words(double motor_angle_deg, int decimals) {
    return turn_words(motor_angle_deg, decimals, "W", "E");
}

}  // namespace veldaro::aim
