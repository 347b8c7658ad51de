// A terminal (80x25 unless asked) in a tmux server of the test's own, driven as a person would:
// type keys, read the screen back.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace retka::testing {

class TmuxSession {
public:
    // A shell in a fresh server, prompt "$ ".
    explicit TmuxSession(int columns = 80, int rows = 25);
    ~TmuxSession();

    void sendKeys(const std::vector<std::string>& keys); // tmux key names or literal text
    void typeLine(const std::string& line);              // the text, then Enter
    void resize(int columns, int rows);
    // Programs in the pane get no alternate screen, as on the console.
    void withoutAlternateScreen();
    std::vector<std::string> screen(bool attributes = false) const;
    // Waits (a few seconds at most) until the screen holds the text at the row and column.
    bool waitFor(int row, int column, const std::string& text) const;
    bool waitForAnywhere(const std::string& text) const;
    // The pane's title as the program in it last set it (OSC 2).
    std::string title() const;
    // Whether the pane shows its alternate screen.
    bool onAlternateScreen() const;
    // A format of the pane expanded ("#{mouse_any_flag}", say).
    std::string format(const std::string& text) const;
    // Pastes the text as the terminal would, bracketed if the program asked for it.
    void paste(const std::string& text);
    // Waits until the program in the pane has rung the bell.
    bool waitForBell() const;
    // Waits until the check holds for the screen (with attributes when asked).
    bool waitForScreen(bool attributes,
                       const std::function<bool(const std::vector<std::string>&)>& check) const;
    // The process id of what runs in the window.
    std::string panePid() const;

private:
    std::string run(const std::vector<std::string>& arguments) const;
    std::string socket_;
};

} // namespace retka::testing
