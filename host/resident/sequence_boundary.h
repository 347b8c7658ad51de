// Follows a terminal output stream far enough to know whether it stands between characters
// and escape sequences, so that qv's own drawing never lands inside the child's sequence.
#pragma once

#include <cstdint>
#include <string_view>

namespace retka::host {

class SequenceBoundary {
public:
    void feed(std::string_view bytes);
    // Not inside an escape sequence, a control string or a UTF-8 character.
    bool atBoundary() const { return state_ == State::Ground && utf8Left_ == 0; }

private:
    enum class State : uint8_t { Ground, Escape, EscapeIntermediate, Csi, String, StringEscape };
    State state_ = State::Ground;
    int utf8Left_ = 0;
};

} // namespace retka::host
