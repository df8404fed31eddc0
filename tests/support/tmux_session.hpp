// A program in a tmux pane of a given size, on a tmux server of its own:
// keys are sent as typed, and the pane is read back as the rows and the
// cursor it shows. Every wait is for a condition, bounded by a deadline.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veldaro::testing {

struct PaneText {
    std::vector<std::string> rows;  // blanks at their ends dropped
    int cursor_row = 1;             // counting from 1
    int cursor_col = 1;
    bool cursor_visible = false;
    bool exited = false;
    int exit_status = -1;
};

// A shell loop (for the command of a session) that waits for the file
// `name`, giving up after 30 s so that the shell never outlives a case that
// failed before making the file.
std::string shell_wait_for_file(const std::string& name);

class TmuxSession {
public:
    // Starts `command` (run by the shell) in `directory`; the pane stays
    // after the command exits so that its last screen can be read. The end
    // of the session kills every process of the pane's session (the
    // command, its jobs and their children) and then the server.
    TmuxSession(const std::string& command, const std::filesystem::path& directory, int cols = 80,
                int rows = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    static bool available();

    bool started() const { return started_; }
    PaneText capture() const;
    // Sends the bytes as typed; "\r" is Enter.
    void type(std::string_view text) const;
    // Presses one key by its tmux name, such as "C-c".
    void press(const std::string& key_name) const;
    // The pane's state in a tmux format, such as "#{pane_width}".
    std::string query(const std::string& format) const;
    // Gives the window a new size, as a user dragging the terminal would.
    void resize(int cols, int rows) const;
    // Reads the pane until `ready` holds or the deadline passes; returns the
    // last reading either way.
    PaneText wait_for(const std::function<bool(const PaneText&)>& ready,
                      std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;

private:
    std::string tmux(const std::string& arguments) const;

    std::filesystem::path config_;
    std::string socket_;
    bool started_ = false;
};

}  // namespace veldaro::testing
