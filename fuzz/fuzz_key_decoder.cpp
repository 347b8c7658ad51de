// Typed bytes in chunks, with Esc waits between (key_decoder_checks.h says what the decoder
// must keep to).
#include "fuzz/key_decoder_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!retka::fuzz::keyDecoderKeepsItsPromises(data, size)) __builtin_trap();
    return 0;
}
