// Follows a terminal output stream far enough to know whether it stands between characters
// and escape sequences, so that qv's own drawing never lands inside the child's sequence.
#pragma once

#include "host/resident/terminal_modes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace retka::host {

class SequenceBoundary {
public:
    void feed(std::string_view bytes);
    // Not inside an escape sequence, a control string or a UTF-8 character.
    bool atBoundary() const { return state_ == State::Ground && utf8Left_ == 0; }
    // Cursor position requests (CSI 6 n) seen: the terminal answers each on the input.
    int cursorRequests() const { return cursorRequests_; }
    // The child may have narrowed the scrolling region (top/bottom or left/right margins).
    bool marginsMaySet() const { return marginsMaySet_ || leftRightMargins_; }
    // The modes the stream has set so far.
    const TerminalModes& modes() const { return modes_; }

private:
    void noteMargins(uint8_t final);

    enum class State : uint8_t { Ground, Escape, EscapeIntermediate, Csi, String, StringEscape };
    State state_ = State::Ground;
    int utf8Left_ = 0;
    std::string parameters_; // of the CSI sequence under way
    bool parametersCut_ = false;
    char intermediate_ = 0; // of the ESC sequence under way; DEL for more than one
    int cursorRequests_ = 0;
    bool marginsMaySet_ = false;
    bool leftRightMargins_ = false; // DECLRMM was turned on once
    TerminalModes modes_;
};

// Takes out of typed bytes the terminal's answers to cursor position requests (CSI row ; column
// R), as many as are still expected: libvterm answered the child already, and libtermkey would
// take an answer for a shifted F3.
void dropCursorReports(std::string& bytes, int& expected);

// Typed bytes cut where the terminal's mouse reports start and end (X10 ESC [ M and three
// bytes, SGR ESC [ < b ; x ; y M or m, urxvt ESC [ b ; x ; y M): the terminal encoded them
// for the modes the child set, so they go to the child as they are.
struct InputPiece {
    std::string_view bytes;
    bool mouseReport = false;
};
std::vector<InputPiece> splitMouseReports(std::string_view bytes);

} // namespace retka::host
