#include "terminal/typed_units.h"

#include <string_view>

namespace retka::terminal {

namespace {

constexpr uint8_t BEL = 0x07;
constexpr uint8_t CAN = 0x18;
constexpr uint8_t SUB = 0x1A;
constexpr uint8_t ESC = 0x1B;
constexpr uint8_t ST_8BIT = 0x9C;
constexpr uint8_t UTF8_C1_LEAD = 0xC2; // U+0080-U+009F, the C1 controls, begin with C2h

// The introducers as Esc and a character; a C1 control is that character plus 40h.
// '[' CSI, 'O' SS3, 'P' DCS, ']' OSC, 'X' SOS, '^' PM, '_' APC.
constexpr std::string_view INTRODUCERS = "[OP]X^_";

bool isIntroducer(uint8_t ch) {
    return ch != 0 && INTRODUCERS.find(static_cast<char>(ch)) != std::string_view::npos;
}

bool isC1Introducer(uint8_t byte) {
    return byte >= 0x80 && byte <= 0x9F && isIntroducer(byte - 0x40);
}

bool isSequenceIntroducer(char introducer) {
    return introducer == '[' || introducer == 'O';
}

struct Utf8Lead {
    uint8_t first, last; // lead bytes
    uint8_t continuations;
    uint8_t low, high; // where the first continuation byte may lie (no overlong forms,
                       // no surrogates, nothing above U+10FFFF)
};

// clang-format off
constexpr Utf8Lead UTF8_LEADS[] = {
//   leads        more  first continuation
    {0xC2, 0xDF,  1,    0x80, 0xBF},
    {0xE0, 0xE0,  2,    0xA0, 0xBF},
    {0xE1, 0xEC,  2,    0x80, 0xBF},
    {0xED, 0xED,  2,    0x80, 0x9F},
    {0xEE, 0xEF,  2,    0x80, 0xBF},
    {0xF0, 0xF0,  3,    0x90, 0xBF},
    {0xF1, 0xF3,  3,    0x80, 0xBF},
    {0xF4, 0xF4,  3,    0x80, 0x8F},
};
// clang-format on

const Utf8Lead* utf8Lead(uint8_t byte) {
    for (const Utf8Lead& lead : UTF8_LEADS) {
        if (byte >= lead.first && byte <= lead.last) return &lead;
    }
    return nullptr;
}

} // namespace

bool TypedUnitReader::read(uint8_t byte, bool& consumed, TypedUnit& unit) {
    consumed = true;
    switch (state_) {
    case State::Ground: return ground(byte, consumed, unit);
    case State::Escape: return escape(byte, consumed, unit);
    case State::Utf8: return utf8(byte, consumed, unit);
    case State::Introduced: return introduced(byte, consumed, unit);
    case State::Sequence: return sequence(byte, consumed, unit);
    case State::ConsoleKey:
        // The console's F1 to F5 are "CSI [" and a letter.
        if (byte < 0x40 || byte > 0x7E) {
            consumed = false;
            return drop(unit);
        }
        sequence_.suffix = static_cast<char>(byte);
        return finish(TypedUnit::Kind::Sequence, unit);
    case State::MouseReport:
        // X10 mouse report: button, column and row as bytes of any value.
        return --mouseLeft_ == 0 ? drop(unit) : false;
    case State::String: return string(byte, consumed, unit);
    case State::StringEscape:
        if (byte == '\\') return drop(unit); // ST
        // Any other Esc ends the string and begins something new.
        consumed = false;
        drop(unit);
        state_ = State::Escape;
        held_.assign(1, static_cast<char>(ESC));
        return true;
    }
    return false;
}

bool TypedUnitReader::ground(uint8_t byte, bool& consumed, TypedUnit& unit) {
    (void)consumed;
    held_.clear();
    alt_ = false;
    if (byte == ESC) {
        held_.push_back(static_cast<char>(byte));
        state_ = State::Escape;
        return false;
    }
    if (isC1Introducer(byte)) {
        introduce(static_cast<char>(byte - 0x40), true);
        return false;
    }
    if (const Utf8Lead* lead = utf8Lead(byte)) {
        startCharacter(byte, lead->continuations, lead->low, lead->high);
        return false;
    }
    // A stray continuation byte, or one that UTF-8 never uses: in a UTF-8 stream a C1
    // control other than an introducer is no key either.
    if (byte >= 0x80) return drop(unit);
    held_.push_back(static_cast<char>(byte));
    return finish(TypedUnit::Kind::Bytes, unit);
}

bool TypedUnitReader::escape(uint8_t byte, bool& consumed, TypedUnit& unit) {
    bool prefixFree = !alt_;
    if (byte == ESC && prefixFree) {
        held_.push_back(static_cast<char>(byte));
        alt_ = true;
        return false;
    }
    if (isIntroducer(byte)) {
        introduce(static_cast<char>(byte), false);
        return false;
    }
    const Utf8Lead* lead = utf8Lead(byte);
    bool c1 = isC1Introducer(byte);
    if (prefixFree && (lead != nullptr || c1)) {
        alt_ = true; // the Esc is Alt for what follows
        if (c1) {
            introduce(static_cast<char>(byte - 0x40), true);
            return false;
        }
        startCharacter(byte, lead->continuations, lead->low, lead->high);
        return false;
    }
    if (prefixFree && byte < 0x80) {
        held_.push_back(static_cast<char>(byte)); // Alt and the key
        return finish(TypedUnit::Kind::Bytes, unit);
    }
    // The Esc (or two) held is a key of its own; the byte starts afresh.
    consumed = false;
    return finish(TypedUnit::Kind::Bytes, unit);
}

void TypedUnitReader::startCharacter(uint8_t byte, size_t continuations, uint8_t low,
                                     uint8_t high) {
    held_.push_back(static_cast<char>(byte));
    utf8Left_ = continuations;
    utf8Low_ = low;
    utf8High_ = high;
    state_ = State::Utf8;
}

bool TypedUnitReader::utf8(uint8_t byte, bool& consumed, TypedUnit& unit) {
    if (byte < utf8Low_ || byte > utf8High_) {
        consumed = false;
        return drop(unit);
    }
    held_.push_back(static_cast<char>(byte));
    utf8Low_ = 0x80;
    utf8High_ = 0xBF;
    if (--utf8Left_ > 0) return false;
    // U+0080-U+009F are the C1 controls written in UTF-8.
    size_t lead = held_.size() - 2;
    if (static_cast<uint8_t>(held_[lead]) == UTF8_C1_LEAD && isC1Introducer(byte)) {
        held_.erase(lead);
        introduce(static_cast<char>(byte - 0x40), true);
        return false;
    }
    return finish(TypedUnit::Kind::Bytes, unit);
}

void TypedUnitReader::introduce(char introducer, bool eightBit) {
    introducer_ = introducer;
    eightBit_ = eightBit;
    sequence_ = ControlSequence{};
    sequence_.introducer = introducer;
    sequence_.alt = alt_;
    parameterStarted_ = false;
    state_ = State::Introduced;
}

bool TypedUnitReader::introduced(uint8_t byte, bool& consumed, TypedUnit& unit) {
    if (byte == ESC) {
        // Nothing came after the introducer but another Esc: it was typed as Alt and a key.
        consumed = false;
        return expire(unit);
    }
    if (isSequenceIntroducer(introducer_)) {
        state_ = State::Sequence;
        return sequence(byte, consumed, unit);
    }
    state_ = State::String;
    return string(byte, consumed, unit);
}

void TypedUnitReader::parameterByte(uint8_t byte) {
    ControlSequence& s = sequence_;
    if (!parameterStarted_) {
        parameterStarted_ = true;
        s.count = 1;
        s.parameters[0] = ControlSequence::EMPTY;
    }
    if (byte >= '0' && byte <= '9') {
        if (s.count > ControlSequence::MAX_PARAMETERS) return;
        int32_t& value = s.parameters[s.count - 1];
        if (value == ControlSequence::EMPTY) value = 0;
        value = value * 10 + (byte - '0');
        if (value > ControlSequence::NUMBER_LIMIT) {
            value = ControlSequence::NUMBER_LIMIT;
            s.overflow = true;
        }
    } else if (byte == ';') {
        if (s.count >= ControlSequence::MAX_PARAMETERS) {
            s.overflow = true;
            s.count = ControlSequence::MAX_PARAMETERS + 1; // counted no further
            return;
        }
        s.parameters[s.count++] = ControlSequence::EMPTY;
    } else {
        s.privateForm = true; // ':' sub-parameters, or a private marker < = > ?
    }
}

bool TypedUnitReader::sequence(uint8_t byte, bool& consumed, TypedUnit& unit) {
    ControlSequence& s = sequence_;
    if (byte >= 0x30 && byte <= 0x3F) {
        if (s.intermediate) s.privateForm = true; // parameters after intermediates
        parameterByte(byte);
        return false;
    }
    if (byte >= 0x20 && byte <= 0x2F) {
        if (dollarEnds_ && byte == '$' && s.introducer == '[' && !s.intermediate) {
            s.finalByte = '$';
            return finish(TypedUnit::Kind::Sequence, unit);
        }
        s.intermediate = true;
        return false;
    }
    if (byte >= 0x40 && byte <= 0x7E) {
        s.finalByte = static_cast<char>(byte);
        bool bare = s.introducer == '[' && s.count == 0 && !s.privateForm && !s.intermediate;
        if (bare && byte == 'M') {
            mouseLeft_ = 3;
            state_ = State::MouseReport;
            return false;
        }
        if (bare && byte == '[') {
            state_ = State::ConsoleKey;
            return false;
        }
        return finish(TypedUnit::Kind::Sequence, unit);
    }
    // A control, DEL or a byte above 7Fh breaks the sequence off; it counts on its own.
    consumed = false;
    return drop(unit);
}

bool TypedUnitReader::string(uint8_t byte, bool& consumed, TypedUnit& unit) {
    (void)consumed;
    // Strings carry UTF-8 text: a continuation byte is no ST even where it is 9Ch.
    bool continuation = utf8Left_ > 0 && byte >= 0x80 && byte <= 0xBF;
    bool afterC1Lead = c2Lead_;
    c2Lead_ = false;
    if (continuation) {
        --utf8Left_;
        if (afterC1Lead && byte == ST_8BIT) return drop(unit);
        return false;
    }
    utf8Left_ = 0;
    if (byte == BEL || byte == ST_8BIT || byte == CAN || byte == SUB) return drop(unit);
    if (byte == ESC) {
        state_ = State::StringEscape;
        return false;
    }
    if (const Utf8Lead* lead = utf8Lead(byte)) {
        utf8Left_ = lead->continuations;
        c2Lead_ = byte == UTF8_C1_LEAD;
    }
    return false;
}

bool TypedUnitReader::expire(TypedUnit& unit) {
    switch (state_) {
    case State::Ground: return false;
    case State::Escape: return finish(TypedUnit::Kind::Bytes, unit);
    case State::Introduced:
        if (eightBit_) return drop(unit);
        // Alt and the introducer's character, as typed.
        held_.assign(alt_ ? 2 : 1, static_cast<char>(ESC));
        held_.push_back(introducer_);
        return finish(TypedUnit::Kind::Bytes, unit);
    default: return drop(unit);
    }
}

bool TypedUnitReader::finish(TypedUnit::Kind kind, TypedUnit& unit) {
    unit.kind = kind;
    unit.bytes = kind == TypedUnit::Kind::Bytes ? held_ : std::string();
    unit.sequence = sequence_;
    state_ = State::Ground;
    alt_ = false;
    held_.clear();
    utf8Left_ = 0;
    c2Lead_ = false;
    parameterStarted_ = false;
    sequence_ = ControlSequence{};
    return true;
}

} // namespace retka::terminal
