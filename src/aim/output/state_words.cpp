#include "aim/output/state_words.hpp"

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

}  // namespace veldaro::aim
