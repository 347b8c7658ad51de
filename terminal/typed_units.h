// Typed bytes cut into units by the grammar of ECMA-48: a character, a control, Esc with a
// key, a control sequence (CSI, SS3) or a control string (DCS, OSC, APC, PM, SOS), in 7-bit
// and 8-bit forms. Terminals send replies, reports and strings that are no keys; they are
// read whole here, so that none of their bytes ends up as a key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace retka::terminal {

// One CSI or SS3 sequence as read: the parameters with their numbers capped, and whatever
// makes it a form that no key has.
struct ControlSequence {
    static constexpr size_t MAX_PARAMETERS = 4;       // more than any key sends
    static constexpr int32_t NUMBER_LIMIT = 0x10FFFF; // the largest character number
    static constexpr int32_t EMPTY = -1;              // a parameter left out

    char introducer = '[';    // '[' CSI, 'O' SS3
    char finalByte = 0;       // 40h-7Eh; or rxvt's '$'
    char suffix = 0;          // the letter after the console's "CSI [" (its F1 to F5)
    bool alt = false;         // an Esc of its own came first: the key was typed with Alt
    bool privateForm = false; // a private marker, a sub-parameter or a misplaced byte
    bool intermediate = false;
    bool overflow = false; // a number above NUMBER_LIMIT, or too many parameters
    size_t count = 0;      // parameters given, empty ones included
    std::array<int32_t, MAX_PARAMETERS> parameters{};

    int32_t parameter(size_t index) const { return index < count ? parameters[index] : EMPTY; }
};

struct TypedUnit {
    enum class Kind {
        Bytes,    // a character or a control, with the Esc before it if any, as typed
        Sequence, // a complete CSI or SS3 sequence
        Dropped,  // a string, a mouse report, or a sequence broken off: no key
    };
    Kind kind = Kind::Dropped;
    std::string bytes;
    ControlSequence sequence;
};

class TypedUnitReader {
public:
    // dollarEnds: rxvt ends its Shift forms of the editing keys with '$' where ECMA-48 has
    // an intermediate byte.
    explicit TypedUnitReader(bool dollarEnds = false) : dollarEnds_(dollarEnds) {}

    // Reads one byte. True when a unit is complete; consumed is false when the byte ended a
    // unit without belonging to it, and must be read again.
    bool read(uint8_t byte, bool& consumed, TypedUnit& unit);
    // The wait for the rest is over: true when the bytes held make a unit as they stand.
    // An Esc alone is the Esc key; an introducer alone is its Alt key; what was cut short
    // of a sequence or a string is dropped.
    bool expire(TypedUnit& unit);
    // Bytes are held that do not make a unit yet.
    bool holding() const { return state_ != State::Ground; }

private:
    enum class State {
        Ground,
        Escape,      // after Esc (two with alt_)
        Utf8,        // inside a UTF-8 character
        Introduced,  // after an introducer, nothing else yet
        Sequence,    // CSI or SS3 parameters and intermediates
        ConsoleKey,  // after the console's "CSI ["
        MouseReport, // after "CSI M": three bytes of report follow
        String,      // inside a control string
        StringEscape // Esc inside a control string: ST if "\" follows
    };

    bool ground(uint8_t byte, bool& consumed, TypedUnit& unit);
    bool escape(uint8_t byte, bool& consumed, TypedUnit& unit);
    bool utf8(uint8_t byte, bool& consumed, TypedUnit& unit);
    // A UTF-8 lead byte: how many continuation bytes follow, and where the first may lie.
    void startCharacter(uint8_t lead, size_t continuations, uint8_t low, uint8_t high);
    bool introduced(uint8_t byte, bool& consumed, TypedUnit& unit);
    bool sequence(uint8_t byte, bool& consumed, TypedUnit& unit);
    bool string(uint8_t byte, bool& consumed, TypedUnit& unit);
    // A byte at a character's start, or a whole UTF-8 character, that is a C1 control.
    void introduce(char introducer, bool eightBit);
    void parameterByte(uint8_t byte);
    bool finish(TypedUnit::Kind kind, TypedUnit& unit);
    bool drop(TypedUnit& unit) { return finish(TypedUnit::Kind::Dropped, unit); }

    bool dollarEnds_;
    State state_ = State::Ground;
    bool alt_ = false;      // an Esc came before the one or the introducer now held
    bool eightBit_ = false; // the introducer held is a C1 control
    char introducer_ = 0;
    std::string held_; // a character or Esc with one: what the Bytes unit gives
    size_t utf8Left_ = 0;
    uint8_t utf8Low_ = 0x80, utf8High_ = 0xBF; // where the next continuation byte may lie
    bool c2Lead_ = false; // a string's last byte was C2h, the lead of a C1 control
    size_t mouseLeft_ = 0;
    bool parameterStarted_ = false;
    ControlSequence sequence_;
};

} // namespace retka::terminal
