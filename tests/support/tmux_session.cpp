#include "support/tmux_session.hpp"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace veldaro::testing {

namespace {

// Quoted for the shell, as one word.
std::string shell_word(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string run_command(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    ::pclose(pipe);
    return output;
}

// The state and the session id in /proc/PID/stat (its third and sixth
// fields); a state of 0 when the process is gone.
struct StatFields {
    char state = '\0';
    pid_t session = -1;
};

StatFields stat_fields(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(text.substr(close + 1));
    StatFields result;
    pid_t parent = 0;
    pid_t group = 0;
    fields >> result.state >> parent >> group >> result.session;
    return fields ? result : StatFields{};
}

// Kills every process of session `session`: the pane's shell and every job
// and child of it, whatever process group they moved to. Repeated while any
// is found, as one may have forked while the list was read; a killed one
// stays listed as a zombie until it is reaped, and is not looked at again.
void kill_session(pid_t session) {
    if (session <= 1) return;
    for (int round = 0; round < 100; ++round) {
        bool found = false;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            const StatFields fields = stat_fields(name);
            if (fields.session != session || fields.state == 'Z' || fields.state == '\0') continue;
            found = ::kill(std::stoi(name), SIGKILL) == 0 || found;
        }
        if (!found) return;
    }
}

}  // namespace

std::string shell_wait_for_file(const std::string& name) {
    return "n=0; until [ -e " + name + " ] || [ $n -ge 1500 ]; do sleep 0.02; n=$((n+1)); done; ";
}

bool TmuxSession::available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& command, const std::filesystem::path& directory, int cols,
                         int rows) {
    static std::atomic<int> sessions{0};
    socket_ = "veldaro-test-" + std::to_string(::getpid()) + "-" + std::to_string(sessions++);
    // No status line, so the pane is the whole window; the pane outlives
    // the program.
    config_ = directory / ".tmux-test.conf";
    std::ofstream(config_) << "set -g status off\nset -g remain-on-exit on\nset -g history-limit 0\n";
    const std::string start = "new-session -d -s run -x " + std::to_string(cols) + " -y " +
                              std::to_string(rows) + " -c " + shell_word(directory.string()) + " " +
                              shell_word(command);
    started_ = std::system(("env -u TMUX tmux -L " + socket_ + " -f " + shell_word(config_.string()) + " " + start +
                            " >/dev/null 2>&1")
                               .c_str()) == 0;
}

TmuxSession::~TmuxSession() {
    // The pane's command is a session of its own (tmux starts it so): its
    // processes are ended with it, whatever the case left running, before
    // the server goes.
    const std::string pane = query("#{pane_pid}");
    if (!pane.empty() && pane.find_first_not_of("0123456789") == std::string::npos) kill_session(std::stoi(pane));
    tmux("kill-server");
    std::error_code ignored;
    std::filesystem::remove(config_, ignored);
}

std::string TmuxSession::tmux(const std::string& arguments) const {
    return run_command("env -u TMUX tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

PaneText TmuxSession::capture() const {
    PaneText pane;
    std::istringstream lines(tmux("capture-pane -p -t run"));
    std::string line;
    while (std::getline(lines, line)) {
        line.erase(line.find_last_not_of(' ') + 1);
        pane.rows.push_back(line);
    }
    // The exit status comes last: it is empty while the program runs.
    std::istringstream state(query("#{cursor_y} #{cursor_x} #{cursor_flag} #{pane_dead} #{pane_dead_status}"));
    int visible = 0;
    int dead = 0;
    state >> pane.cursor_row >> pane.cursor_col >> visible >> dead >> pane.exit_status;
    pane.cursor_row += 1;
    pane.cursor_col += 1;
    pane.cursor_visible = visible == 1;
    pane.exited = dead == 1;
    return pane;
}

void TmuxSession::type(std::string_view text) const {
    std::string literal;
    const auto flush = [&] {
        if (!literal.empty()) tmux("send-keys -t run -l " + shell_word(literal));
        literal.clear();
    };
    for (char c : text) {
        if (c == '\r') {
            flush();
            tmux("send-keys -t run Enter");
        } else {
            literal += c;
        }
    }
    flush();
}

void TmuxSession::press(const std::string& key_name) const { tmux("send-keys -t run " + key_name); }

std::string TmuxSession::query(const std::string& format) const {
    std::string out = tmux("display-message -p -t run " + shell_word(format));
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void TmuxSession::resize(int cols, int rows) const {
    tmux("resize-window -t run -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

PaneText TmuxSession::wait_for(const std::function<bool(const PaneText&)>& ready,
                               std::chrono::milliseconds deadline) const {
    const auto until = std::chrono::steady_clock::now() + deadline;
    PaneText pane = capture();
    while (!ready(pane) && std::chrono::steady_clock::now() < until) pane = capture();
    return pane;
}

}  // namespace veldaro::testing
