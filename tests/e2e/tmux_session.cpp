/*
 * Drives a terminal by running the tmux client as a shell command for each action, always on the
 * socket name made in the constructor. Input methods only hand keys to tmux and return, without
 * waiting for the program to react. A caller therefore follows them with one of the waits, which
 * capture the screen again and again until a check holds or ten seconds have passed. The
 * constructor starts the server and shell that the other methods need, and the destructor ends
 * them.
 */
#include "tests/e2e/tmux_session.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace retka::testing {

namespace {
// Within single quotes the shell leaves $, # and blanks alone. A single quote has to close the
// string, stand escaped and open it again: it's becomes 'it'\''s'. An empty word becomes '' and
// still counts as an argument.
std::string quote(const std::string& word) {
    std::string quoted = "'";
    for (char ch : word) {
        if (ch == '\'')
            quoted += "'\\''";
        else
            quoted += ch;
    }
    return quoted + "'";
}
} // namespace

// A server of its own for every session: the last one's may still be going away.
TmuxSession::TmuxSession(int columns, int rows)
    : socket_("retka-e2e-" + std::to_string(getpid()) + "-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {
    // A fixed prompt and no startup files keep the user's own shell settings off the screen the
    // tests compare.
    run({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-s",
         "e2e", "env PS1='$ ' TERM=xterm-256color bash --norc --noprofile"});
    // The status line would take a row that belongs to the program under test.
    run({"set-option", "-g", "status", "off"});
    // The prompt shows that the shell is ready to read keys.
    waitForAnywhere("$");
}

TmuxSession::~TmuxSession() {
    run({"kill-server"});
}

// Returns what tmux prints. Error output is dropped and the exit status is not reported, so a
// failed command looks like one with no output.
std::string TmuxSession::run(const std::vector<std::string>& arguments) const {
    std::string command = std::string(TMUX_PROGRAM) + " -L " + socket_;
    for (const auto& a : arguments) command += " " + quote(a);
    command += " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// tmux takes each element as a key name if it knows it and as plain characters otherwise: "Enter"
// presses the key, "kept.txt" is typed.
void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments = {"send-keys", "-t", "e2e"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    run(arguments);
}

void TmuxSession::typeLine(const std::string& line) {
    // With -l nothing is looked up as a key name, so a line reading "Space" is typed as five
    // letters. Enter must therefore go separately.
    run({"send-keys", "-t", "e2e", "-l", line});
    sendKeys({"Enter"});
}

bool TmuxSession::onAlternateScreen() const {
    return run({"display-message", "-p", "-t", "e2e", "#{alternate_on}"}).rfind("1", 0) == 0;
}

std::string TmuxSession::format(const std::string& text) const {
    std::string expanded = run({"display-message", "-p", "-t", "e2e", text});
    if (!expanded.empty() && expanded.back() == '\n') expanded.pop_back();
    return expanded;
}

void TmuxSession::paste(const std::string& text) {
    // The -- keeps a text that begins with a dash from being read as an option.
    run({"set-buffer", "-b", "e2e", "--", text});
    run({"paste-buffer", "-p", "-d", "-b", "e2e", "-t", "e2e"});
}

std::string TmuxSession::title() const {
    std::string title = run({"display-message", "-p", "-t", "e2e", "#{pane_title}"});
    if (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
}

void TmuxSession::resize(int columns, int rows) {
    run({"resize-window", "-t", "e2e", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

void TmuxSession::withoutAlternateScreen() {
    run({"set-window-option", "-t", "e2e", "alternate-screen", "off"});
}

std::vector<std::string> TmuxSession::screen(bool attributes) const {
    std::vector<std::string> arguments = {"capture-pane", "-t", "e2e", "-p"};
    // With -e the rows contain escape sequences, so character positions in them are no longer
    // screen columns.
    if (attributes) arguments.push_back("-e");
    std::istringstream lines(run(arguments));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
}

namespace {
// The text of a screen row from a character column on, counting UTF-8 characters.
std::string fromColumn(const std::string& row, int column) {
    size_t at = 0;
    for (int c = 0; c < column && at < row.size(); ++c) {
        // Steps over a lead byte and then its continuation bytes (10xxxxxx): in "é=" column 1
        // starts at byte 2.
        ++at;
        while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80) ++at;
    }
    // A row that ends before the column gives an empty string, which no non-empty text matches.
    return at < row.size() ? row.substr(at) : std::string();
}

template <typename Check> bool waitUntil(Check&& check) {
    // The steady clock keeps the limit right even if the system time is changed.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}
} // namespace

bool TmuxSession::waitFor(int row, int column, const std::string& text) const {
    return waitUntil([&] {
        auto rows = screen();
        // A failed capture has no rows, so the count is checked before indexing.
        return row < static_cast<int>(rows.size()) &&
               fromColumn(rows[row], column).rfind(text, 0) == 0;
    });
}

bool TmuxSession::waitForScreen(
    bool attributes, const std::function<bool(const std::vector<std::string>&)>& check) const {
    return waitUntil([&] { return check(screen(attributes)); });
}

std::string TmuxSession::panePid() const {
    std::string pid = run({"list-panes", "-t", "e2e", "-F", "#{pane_pid}"});
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}

bool TmuxSession::waitForAnywhere(const std::string& text) const {
    return waitUntil([&] {
        // Rows are searched one by one; a text that wraps onto the next row is not found.
        for (const auto& row : screen()) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    });
}

bool TmuxSession::waitForBell() const {
    return waitUntil([&] {
        return run({"display-message", "-p", "-t", "e2e", "#{window_bell_flag}"}) == "1\n";
    });
}

} // namespace retka::testing
