// The decoder on any compressed file (fuzz_checks.h says what it must keep to).
#include "fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!retka::fuzz::decoderKeepsItsPromises(data, size)) __builtin_trap();
    return 0;
}
