// Inputs that the fuzz targets (fuzz/) once found failing, replayed through the same checks.
// Under the sanitizer build they also catch the undefined behaviour the fuzzer reported.
#include "fuzz/fuzz_checks.h"
#include "tests/module/compress/compress_fixture.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using compress_testing::Bytes;
using compress_testing::hex;

// clang-format off
const Bytes DECODER_FINDINGS[] = {
    {0x0D, 0x23}, // an empty file: no bytes to copy from (a null source for memcpy)
    {0x0A, 0x65},
    {0x03, 0x65},
};
// clang-format on

TEST(CompressFuzzFindings, DecoderKeepsItsPromises) {
    for (const auto& input : DECODER_FINDINGS) {
        EXPECT_TRUE(fuzz::decoderKeepsItsPromises(input.data(), input.size())) << hex(input);
    }
}

} // namespace
} // namespace retka::module
