#include "host/resident/sequence_boundary.h"

namespace retka::host {

namespace {
constexpr uint8_t ESC = 0x1B, BEL = 0x07, CAN = 0x18, SUB = 0x1A;
} // namespace

void SequenceBoundary::feed(std::string_view bytes) {
    for (char byte : bytes) {
        const uint8_t ch = static_cast<uint8_t>(byte);
        if (ch == CAN || ch == SUB) { // cancel whatever sequence is under way
            state_ = State::Ground;
            utf8Left_ = 0;
            continue;
        }
        switch (state_) {
        case State::Ground:
            if (ch == ESC) {
                state_ = State::Escape;
                utf8Left_ = 0;
            } else if (ch >= 0xC0) {
                utf8Left_ = ch >= 0xF0 ? 3 : ch >= 0xE0 ? 2 : 1;
            } else if (ch >= 0x80) {
                if (utf8Left_ > 0) --utf8Left_;
            } else {
                utf8Left_ = 0;
            }
            break;
        case State::Escape:
            if (ch == '[')
                state_ = State::Csi;
            else if (ch == ']' || ch == 'P' || ch == '_' || ch == '^' || ch == 'X')
                state_ = State::String;
            else if (ch >= 0x20 && ch <= 0x2F)
                state_ = State::EscapeIntermediate;
            else if (ch != ESC)
                state_ = State::Ground;
            break;
        case State::EscapeIntermediate:
            if (ch >= 0x30 && ch <= 0x7E) state_ = State::Ground;
            break;
        case State::Csi:
            if (ch == ESC)
                state_ = State::Escape;
            else if (ch >= 0x40 && ch <= 0x7E)
                state_ = State::Ground;
            break;
        case State::String:
            if (ch == BEL)
                state_ = State::Ground;
            else if (ch == ESC)
                state_ = State::StringEscape;
            break;
        case State::StringEscape:
            state_ = ch == '\\' ? State::Ground : ch == ESC ? State::StringEscape : State::String;
            break;
        }
    }
}

} // namespace retka::host
