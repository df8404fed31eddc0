// Names come from outside (a satellite list, a sites file, --name) and may
// hold control characters: on a terminal an ESC sequence would act (clear
// the screen, recolour it), and in XML or HTML most of them make the
// document ill-formed. Every writer passes names through here; the names'
// other bytes pass unchanged.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>

namespace veldaro::aim {

// For text to a terminal or a file, and for XML and HTML: each C0 control
// but tab shown as its Unicode control picture (ESC as U+241B, character 1
// as U+2401, NUL as U+2400), DEL as U+2421, a C1 control (U+0080 to
// U+009F) and the non-characters U+FFFE and U+FFFF as U+FFFD. One column
// each, so tables stay aligned.
std::string shown_name(std::string_view text);

// For csv, whose fields may hold any character but NUL (which many readers
// take as the end): NUL shown as U+2400, all else unchanged.
std::string csv_name(std::string_view text);

}  // namespace veldaro::aim
