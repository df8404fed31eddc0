#include "dialogue/program_flow.hpp"

#include <new>

#include "dialogue/site_entry.hpp"
#include "textio/console.hpp"
#include "textio/error_report.hpp"
#include "textio/line_input.hpp"
#include "textio/output_channels.hpp"
#include "textio/run_state.hpp"

namespace veldaro {

namespace {

// A line of text and its line end on the screen.
void show_line(RunState& run, std::string_view text, Place text_place, Place end_place) {
    print_text(run, SCREEN_CHANNEL, text, text_place);
    end_line(run, SCREEN_CHANNEL, end_place);
}

// A prompt whose answer is read as one text item and dropped.
void pause_at(RunState& run, std::string_view prompt) {
    read_prompted_line(run, prompt, false);
    next_text_item(run);
}

ReportDestination destination_for_answer(std::string_view answer) {
    const char first = answer.empty() ? '\0' : answer.front();
    switch (first) {
    case 'D': case 'd': return ReportDestination::Display;
    case 'P': case 'p': return ReportDestination::Printer;
    case 'W': case 'w': return ReportDestination::Disk;
    default: return ReportDestination::Display;
    }
}

void run_steps(RunState& run) {
    startup_checks(run.arith);
    show_title_screen(run);
    const Site site = enter_site(run);
    const ReportDestination destination = choose_destination(run);
    produce_report(run, site, destination);
    show_closing_screen(run);
}

}  // namespace

void show_title_screen(RunState& run) {
    console_clear(run.console);
    console_locate(run.console, 2, 1, PLACE_TITLE_LOCATE);
    show_line(run, TITLE_LINE, PLACE_TITLE_TEXT, PLACE_TITLE_END);
    end_line(run, SCREEN_CHANNEL, PLACE_TITLE_GAP);
    show_line(run, AUTHOR_LINE, PLACE_AUTHOR_TEXT, PLACE_AUTHOR_END);
    end_line(run, SCREEN_CHANNEL, PLACE_AUTHOR_GAP);
    show_line(run, CONTRIBUTOR_LINE, PLACE_CONTRIBUTOR_TEXT, PLACE_CONTRIBUTOR_END);
    end_line(run, SCREEN_CHANNEL, PLACE_CONTRIBUTOR_GAP);
    console_locate(run.console, 10, 25, PLACE_VERSION_LOCATE);
    show_line(run, VERSION_LINE, PLACE_VERSION_TEXT, PLACE_VERSION_END);
    console_locate(run.console, 12, 25, PLACE_DATE_LOCATE);
    show_line(run, DATE_LINE, PLACE_DATE_TEXT, PLACE_DATE_END);
    console_locate(run.console, 20, 25, PLACE_TITLE_PROMPT_LOCATE);
    pause_at(run, TITLE_PROMPT);
}

ReportDestination choose_destination(RunState& run) {
    end_line(run, SCREEN_CHANNEL, PLACE_CHOICE_GAP);
    read_prompted_line(run, CHOICE_PROMPT, true);
    return destination_for_answer(next_text_item(run));
}

void show_closing_screen(RunState& run) {
    end_line(run, SCREEN_CHANNEL, PLACE_CLOSING_GAP_1);
    end_line(run, SCREEN_CHANNEL, PLACE_CLOSING_GAP_2);
    pause_at(run, CLOSING_PROMPT);
    console_clear(run.console);
    console_locate(run.console, 4, 1, PLACE_CLOSING_LOCATE);
    show_line(run, THANKS_LINE, PLACE_THANKS_TEXT, PLACE_THANKS_END);
    end_line(run, SCREEN_CHANNEL, PLACE_THANKS_GAP);
    show_line(run, FEEDBACK_LINE, PLACE_FEEDBACK_TEXT, PLACE_FEEDBACK_END);
    show_line(run, CONTACT_LINE, PLACE_CONTACT_TEXT, PLACE_CONTACT_END);
}

int run_program(RunState& run) {
    int status = 0;
    try {
        run_steps(run);
    } catch (const RunError& error) {
        status = write_error_report(run, error);
    } catch (const BreakRequest&) {
        // A break ends the run without a word, as a success: the operator
        // chose to stop.
    } catch (const std::bad_alloc&) {
        status = write_error_report(run, RunError(ERR_OUT_OF_STRING_SPACE, PLACE_OUT_OF_MEMORY));
    }
    end_program(run);
    return status;
}

}  // namespace veldaro
