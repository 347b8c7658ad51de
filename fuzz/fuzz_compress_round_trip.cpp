// The coder and the decoder together on any text (fuzz_checks.h says what must hold).
#include "fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!retka::fuzz::roundTripHolds(data, size)) __builtin_trap();
    return 0;
}
