#include "terminal/key_decoder.h"

#include "terminal/bios_keys.h"
#include "terminal/key_forms.h"

#include <termkey.h>

namespace retka::terminal {

namespace {

// libtermkey's own wait for the rest of an escape sequence.
constexpr int DEFAULT_ESCAPE_WAIT_MS = 50;

} // namespace

KeyDecoder::KeyDecoder(std::string_view term)
    : family_(terminalFamily(term)), reader_(family_ == TerminalFamily::Rxvt) {
    std::string name(term);
    // The renderer speaks UTF-8, so the terminal is taken to type it, whatever the locale says.
    termkey_ = termkey_new_abstract(name.c_str(), TERMKEY_FLAG_UTF8);
    if (termkey_ == nullptr) return;
    // Most terminals send DEL (7Fh) for the Backspace key.
    termkey_set_canonflags(termkey_, termkey_get_canonflags(termkey_) | TERMKEY_CANON_DELBS);
}

KeyDecoder::~KeyDecoder() {
    if (termkey_ != nullptr) termkey_destroy(termkey_);
}

void KeyDecoder::feed(std::string_view bytes) {
    if (backlogStart_ == backlog_.size()) {
        backlog_.clear();
        backlogStart_ = 0;
    }
    backlog_.append(bytes);
}

bool KeyDecoder::pending() const {
    return backlogStart_ < backlog_.size() || reader_.holding();
}

int KeyDecoder::escapeWaitMs() const {
    return termkey_ != nullptr ? termkey_get_waittime(termkey_) : DEFAULT_ESCAPE_WAIT_MS;
}

DecodeOutcome KeyDecoder::next(platform::KeyCode& key) {
    return take(false, key);
}

DecodeOutcome KeyDecoder::expire(platform::KeyCode& key) {
    return take(true, key);
}

DecodeOutcome KeyDecoder::take(bool force, platform::KeyCode& key) {
    if (termkey_ == nullptr) return DecodeOutcome::NeedMore;
    TypedUnit unit;
    bool complete = false;
    while (!complete && backlogStart_ < backlog_.size()) {
        bool consumed = true;
        complete = reader_.read(static_cast<uint8_t>(backlog_[backlogStart_]), consumed, unit);
        if (consumed) ++backlogStart_;
    }
    if (!complete && force) complete = reader_.expire(unit);
    if (!complete) return DecodeOutcome::NeedMore;

    platform::KeyCode code = keyCode(unit);
    if (code == 0) return DecodeOutcome::Rejected;
    key = code;
    return DecodeOutcome::Accepted;
}

platform::KeyCode KeyDecoder::keyCode(const TypedUnit& unit) {
    switch (unit.kind) {
    case TypedUnit::Kind::Dropped: return 0;
    case TypedUnit::Kind::Bytes: return termkeyCode(unit.bytes);
    case TypedUnit::Kind::Sequence: break;
    }
    KeyForm form = keyForm(unit.sequence, family_);
    switch (form.kind) {
    case KeyForm::Kind::None: return 0;
    case KeyForm::Kind::Bytes: return termkeyCode(form.bytes);
    case KeyForm::Kind::RxvtTilde:
        return biosKeyCodeForRxvtCsi(form.number, static_cast<unsigned char>(form.command), family_,
                                     form.alt ? TERMKEY_KEYMOD_ALT : 0);
    }
    return 0;
}

// One whole key's bytes through libtermkey; it is left empty again.
platform::KeyCode KeyDecoder::termkeyCode(std::string_view bytes) {
    termkey_push_bytes(termkey_, bytes.data(), bytes.size());
    TermKeyKey decoded{};
    platform::KeyCode code = 0;
    if (termkey_getkey_force(termkey_, &decoded) == TERMKEY_RES_KEY) {
        code = biosKeyCode(decoded, family_);
    }
    // Whatever it did not take with the key is no key either.
    TermKeyKey rest{};
    while (termkey_getkey_force(termkey_, &rest) == TERMKEY_RES_KEY) {
    }
    return code;
}

} // namespace retka::terminal
