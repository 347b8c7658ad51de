// The inputs the key decoder's fuzzer found (fuzz/fuzz_key_decoder.cpp), each held to what
// the fuzzer holds the decoder to. Format: a byte choosing the terminal type, then chunks,
// each a length byte and its bytes; a length of 0 is an Esc wait that ran out.
#include "fuzz/key_decoder_checks.h"

#include "tests/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace retka::terminal {
namespace {

using testing::printable;

// clang-format off
const std::string FOUND[] = {
    std::string("\x1bu\x9bu"),          // screen: 8-bit CSI u without its character
    std::string("\xd8u\x1b[u"),         // xterm: CSI u without its character
    std::string("B\x18\x1b[-E"),        // linux: an intermediate byte
    std::string("\x06\xef\x9b&B"),      // linux: 8-bit CSI with an intermediate
    std::string("\xff\xff\x9bu"),       // screen: 8-bit CSI u
    std::string("\xff\xc2\x9b&C"),      // screen: 8-bit CSI with an intermediate
};
// clang-format on

TEST(KeyDecoderFuzzFound, EveryInputTheFuzzerFoundKeepsThePromises) {
    for (const std::string& input : FOUND) {
        SCOPED_TRACE(printable(input));
        EXPECT_TRUE(fuzz::keyDecoderKeepsItsPromises(reinterpret_cast<const uint8_t*>(input.data()),
                                                     input.size()));
    }
}

} // namespace
} // namespace retka::terminal
