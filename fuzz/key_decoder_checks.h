// What the key decoder's fuzz target holds it to, shared with the test that replays the inputs
// the fuzzer found.
#pragma once

#include "terminal/key_decoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace retka::fuzz {

inline constexpr const char* DECODER_TERMS[] = {"xterm", "rxvt-unicode", "linux", "screen"};

// Takes every key the decoder gives; at a wait that is over, what it holds counts as well.
inline void takeKeys(terminal::KeyDecoder& decoder, bool waitOver,
                     std::vector<platform::KeyCode>& keys, bool& promisesKept) {
    using terminal::DecodeOutcome;
    for (;;) {
        platform::KeyCode key = 0;
        DecodeOutcome outcome = decoder.next(key);
        if (outcome == DecodeOutcome::NeedMore) {
            if (!waitOver || !decoder.pending()) return;
            outcome = decoder.expire(key);
            if (outcome == DecodeOutcome::NeedMore) {
                promisesKept = false; // a wait that is over leaves nothing held
                return;
            }
        }
        if (outcome == DecodeOutcome::Accepted && key == 0) promisesKept = false;
        if (outcome == DecodeOutcome::Accepted) keys.push_back(key);
    }
}

// Input: a byte that chooses the terminal type, then chunks as a terminal delivers them: a
// length byte and that many bytes, a length of 0 standing for an Esc wait that ran out. The
// decoder must not fail, hold nothing once a wait is over, and give the same keys whether the
// bytes between two waits come in their chunks or all at once.
inline bool keyDecoderKeepsItsPromises(const uint8_t* data, size_t size) {
    if (size < 1) return true;
    const char* term = DECODER_TERMS[data[0] % std::size(DECODER_TERMS)];
    terminal::KeyDecoder chunked(term);
    terminal::KeyDecoder whole(term);
    std::vector<platform::KeyCode> chunkedKeys, wholeKeys;
    bool kept = true;
    std::string sinceWait;
    size_t at = 1;
    auto waitOver = [&] {
        takeKeys(chunked, true, chunkedKeys, kept);
        whole.feed(sinceWait);
        sinceWait.clear();
        takeKeys(whole, true, wholeKeys, kept);
    };
    while (at < size) {
        size_t length = data[at++];
        if (length == 0) {
            waitOver();
            continue;
        }
        std::string_view chunk(reinterpret_cast<const char*>(data + at),
                               std::min(length, size - at));
        at += chunk.size();
        chunked.feed(chunk);
        sinceWait.append(chunk);
        takeKeys(chunked, false, chunkedKeys, kept);
    }
    waitOver();
    return kept && chunkedKeys == wholeKeys && !chunked.pending() && !whole.pending();
}

} // namespace retka::fuzz
