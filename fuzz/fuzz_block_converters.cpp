// Every delivered profile's reading of any file, block by block (format_checks.h says what it
// must keep to).
#include "fuzz/format_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!retka::fuzz::blocksConvertAloneFromTheirState(data, size)) __builtin_trap();
    return 0;
}
