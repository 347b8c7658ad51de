// Typed bytes to BIOS key codes. The bytes and the passing of time come from outside, so the
// decoder runs the same on a terminal and in a test. The bytes are cut into units by the
// terminal grammar first; libtermkey sees only the key forms that it reads correctly, and
// replies, reports and strings are consumed whole as no key.
#pragma once

#include "platform/keyboard.h"
#include "terminal/terminal_family.h"
#include "terminal/typed_units.h"

#include <string>
#include <string_view>

struct TermKey;

namespace retka::terminal {

enum class DecodeOutcome {
    Accepted, // a key came out
    NeedMore, // nothing complete yet: wait for more bytes, or for the Esc timeout
    Rejected, // a key came out that the PC keyboard does not have; it is consumed
};

class KeyDecoder {
public:
    // term: the terminal type (the TERM variable) whose terminfo keys are known.
    explicit KeyDecoder(std::string_view term);
    ~KeyDecoder();
    KeyDecoder(const KeyDecoder&) = delete;
    KeyDecoder& operator=(const KeyDecoder&) = delete;

    // False when libtermkey could not be set up; every call then answers NeedMore.
    bool valid() const { return termkey_ != nullptr; }

    void feed(std::string_view bytes);
    // The next key from the bytes fed so far.
    DecodeOutcome next(platform::KeyCode& key);
    // The wait for the rest of a sequence is over: take what is held as it stands, so that a
    // lone Esc is the Esc key.
    DecodeOutcome expire(platform::KeyCode& key);

    // Bytes are held that do not make a key yet.
    bool pending() const;
    // How long to wait for the rest of a sequence before calling expire().
    int escapeWaitMs() const;

private:
    DecodeOutcome take(bool force, platform::KeyCode& key);
    platform::KeyCode keyCode(const TypedUnit& unit);
    platform::KeyCode termkeyCode(std::string_view bytes);

    TermKey* termkey_ = nullptr;
    TerminalFamily family_;
    TypedUnitReader reader_;
    std::string backlog_; // bytes fed and not read yet, from backlogStart_ on
    size_t backlogStart_ = 0;
};

} // namespace retka::terminal
