// The program's one run, top to bottom: start-up, the title screen, the site,
// the output choice, the report, the closing screen and the end. Nothing
// loops back; every failure leaves the road at once for the error report.
#pragma once

#include "dialogue/dialogue_only.hpp"

#include <string_view>

#include "report/report_destinations.hpp"
#include "textio/errors.hpp"

namespace veldaro {

struct RunState;

inline constexpr std::string_view TITLE_LINE = "VELDARO -- TOOL FOR DOING INFORMAL SITE SURVEYS";
inline constexpr std::string_view AUTHOR_LINE =
    "WRITTEN BY THE VELDARO PROJECT (veldaro@example.org)";
inline constexpr std::string_view CONTRIBUTOR_LINE =
    "WITH CODE AND IDEAS FROM THE VELDARO CONTRIBUTORS";
inline constexpr std::string_view VERSION_LINE = "Version 2.0";
inline constexpr std::string_view DATE_LINE = "August 9, 1994";
inline constexpr std::string_view TITLE_PROMPT = "PRESS THE ENTER/RETURN KEY TO CONTINUE.";
inline constexpr std::string_view CHOICE_PROMPT = "DO YOU WANT TO DISPLAY, PRINT, OR WRITE TO DISK?";
inline constexpr std::string_view CLOSING_PROMPT = "PRESS THE ENTER/RETURN KEY TO END AND GO TO DOS   ";
inline constexpr std::string_view THANKS_LINE = "THANK YOU FOR TRYING VELDARO.";
inline constexpr std::string_view FEEDBACK_LINE =
    "IF YOU HAVE COMMENTS, BUG REPORTS, OR OTHER FEEDBACK, YOU CAN";
inline constexpr std::string_view CONTACT_LINE =
    "WRITE TO THE VELDARO PROJECT AT veldaro@example.org";

// Title screen.
inline constexpr Place PLACE_TITLE_LOCATE = 1001;
inline constexpr Place PLACE_TITLE_TEXT = 1002;
inline constexpr Place PLACE_TITLE_END = 1003;
inline constexpr Place PLACE_TITLE_GAP = 1004;
inline constexpr Place PLACE_AUTHOR_TEXT = 1005;
inline constexpr Place PLACE_AUTHOR_END = 1006;
inline constexpr Place PLACE_AUTHOR_GAP = 1007;
inline constexpr Place PLACE_CONTRIBUTOR_TEXT = 1008;
inline constexpr Place PLACE_CONTRIBUTOR_END = 1009;
inline constexpr Place PLACE_CONTRIBUTOR_GAP = 1010;
inline constexpr Place PLACE_VERSION_LOCATE = 1011;
inline constexpr Place PLACE_VERSION_TEXT = 1012;
inline constexpr Place PLACE_VERSION_END = 1013;
inline constexpr Place PLACE_DATE_LOCATE = 1014;
inline constexpr Place PLACE_DATE_TEXT = 1015;
inline constexpr Place PLACE_DATE_END = 1016;
inline constexpr Place PLACE_TITLE_PROMPT_LOCATE = 1017;

// Output choice.
inline constexpr Place PLACE_CHOICE_GAP = 1021;

// Closing screen.
inline constexpr Place PLACE_CLOSING_GAP_1 = 1031;
inline constexpr Place PLACE_CLOSING_GAP_2 = 1032;
inline constexpr Place PLACE_CLOSING_LOCATE = 1033;
inline constexpr Place PLACE_THANKS_TEXT = 1034;
inline constexpr Place PLACE_THANKS_END = 1035;
inline constexpr Place PLACE_THANKS_GAP = 1036;
inline constexpr Place PLACE_FEEDBACK_TEXT = 1037;
inline constexpr Place PLACE_FEEDBACK_END = 1038;
inline constexpr Place PLACE_CONTACT_TEXT = 1039;
inline constexpr Place PLACE_CONTACT_END = 1040;

void show_title_screen(RunState& run);

// The first character of the answer picks the destination: D or d the
// screen, P or p the printer, W or w a file; anything else, or nothing, the
// screen. Nothing is asked again.
ReportDestination choose_destination(RunState& run);

void show_closing_screen(RunState& run);

// The whole run on a started console with its keys attached. A RunError is
// reported on the screen and a break request ends quietly; either way, and
// after the closing screen, the run ends through end_program. Returns the
// exit status: the error's number after an error report (every number the
// program raises is 1 to 255, so a caller's script sees it whole), else 0.
int run_program(RunState& run);

}  // namespace veldaro
