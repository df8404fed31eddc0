// The program's own words, spelled out once for the tests. The tests compare
// the screens, printer output and files with these, never with the
// program's constants, so a change of wording fails them. Strings, so that
// a test can join them with what was typed.
#pragma once

#include <string>

namespace veldaro::testing::words {

// Title screen.
inline const std::string TITLE_LINE = "VELDARO -- TOOL FOR DOING INFORMAL SITE SURVEYS";
inline const std::string AUTHOR_LINE = "WRITTEN BY THE VELDARO PROJECT (veldaro@example.org)";
inline const std::string CONTRIBUTOR_LINE = "WITH CODE AND IDEAS FROM THE VELDARO CONTRIBUTORS";
inline const std::string VERSION_LINE = "Version 2.0";
inline const std::string DATE_LINE = "August 9, 1994";
inline const std::string TITLE_PROMPT = "PRESS THE ENTER/RETURN KEY TO CONTINUE.";

// Site entry and the output choice, as shown: the question form adds "? ".
inline const std::string SITE_NAME_ASKED = "ENTER A NAME FOR YOUR DISH SITE OR EARTH STATION? ";
inline const std::string LATITUDE_ASKED = "ENTER LATITUDE IN DEGREES,MIN,SEC: ";
inline const std::string LONGITUDE_ASKED = "ENTER LONGITUDE IN DEGREES,MIN,SEC: ";
inline const std::string DECLINATION_ASKED = "ENTER MAGNETIC DECLINATION IN DEGREES? ";
inline const std::string CHOICE_ASKED = "DO YOU WANT TO DISPLAY, PRINT, OR WRITE TO DISK?? ";

// The destinations.
inline const std::string PAGE_BREAK_PROMPT = "Press the ENTER/RETURN key to continue the listing";
inline const std::string PRINTING_MESSAGE = "PRINTING...";
inline const std::string DONE_PRINTING_MESSAGE = "DONE PRINTING!";
inline const std::string FILE_NAME_REQUEST =
    "ENTER A FILENAME (INCLUDING PATH IF YOU WANT IT SOMEWHERE ELSE";
inline const std::string FILE_NAME_ASKED = "OTHER THAN CURRENT DIRECTORY)? ";
inline const std::string WRITING_MESSAGE = "WRITING TO THE DISK....";
inline const std::string DONE_WRITING_MESSAGE = "DONE WRITING TO THE DISK!";

// Closing screen; the prompt ends with three blanks.
inline const std::string CLOSING_PROMPT = "PRESS THE ENTER/RETURN KEY TO END AND GO TO DOS   ";
inline const std::string THANKS_LINE = "THANK YOU FOR TRYING VELDARO.";
inline const std::string FEEDBACK_LINE =
    "IF YOU HAVE COMMENTS, BUG REPORTS, OR OTHER FEEDBACK, YOU CAN";
inline const std::string CONTACT_LINE = "WRITE TO THE VELDARO PROJECT AT veldaro@example.org";

}  // namespace veldaro::testing::words
