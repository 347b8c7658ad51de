#include "terminal/key_decoder.h"

#include "terminal/bios_keys.h"

#include <termkey.h>

#include <iterator>

namespace retka::terminal {

namespace {

// libtermkey's own wait for the rest of an escape sequence.
constexpr int DEFAULT_ESCAPE_WAIT_MS = 50;

} // namespace

KeyDecoder::KeyDecoder(std::string_view term) : family_(terminalFamily(term)) {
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
    backlog_.append(bytes);
    refill();
}

void KeyDecoder::refill() {
    if (termkey_ == nullptr || backlog_.empty()) return;
    size_t taken = termkey_push_bytes(termkey_, backlog_.data(), backlog_.size());
    if (taken == static_cast<size_t>(-1)) return;
    backlog_.erase(0, taken);
}

bool KeyDecoder::pending() const {
    if (!backlog_.empty()) return true;
    return termkey_ != nullptr &&
           termkey_get_buffer_remaining(termkey_) < termkey_get_buffer_size(termkey_);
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
    refill();
    TermKeyKey decoded{};
    TermKeyResult result =
        force ? termkey_getkey_force(termkey_, &decoded) : termkey_getkey(termkey_, &decoded);
    if (result != TERMKEY_RES_KEY) return DecodeOutcome::NeedMore;

    platform::KeyCode code = 0;
    if (decoded.type == TERMKEY_TYPE_UNKNOWN_CSI) {
        long args[2];
        size_t count = std::size(args);
        unsigned long command = 0;
        if (termkey_interpret_csi(termkey_, &decoded, args, &count, &command) == TERMKEY_RES_KEY &&
            count == 1) {
            code = biosKeyCodeForRxvtCsi(args[0], command, family_);
        }
    } else {
        code = biosKeyCode(decoded, family_);
    }
    // Only now: the undecoded sequence lives in libtermkey's buffer until more is pushed.
    refill();
    if (code == 0) return DecodeOutcome::Rejected;
    key = code;
    return DecodeOutcome::Accepted;
}

} // namespace retka::terminal
