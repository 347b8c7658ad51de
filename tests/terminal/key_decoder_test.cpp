#include "terminal/key_decoder.h"

#include "tests/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace retka::terminal {
namespace {

using platform::KeyCode;
using testing::printable;

struct KeyCase {
    const char* term;
    std::string bytes;
    KeyCode key;
};

// Feeds the bytes and takes every key; the wait for the rest of a sequence ends at once.
std::vector<KeyCode> decodeAll(KeyDecoder& decoder, std::string_view bytes,
                               int* rejected = nullptr) {
    decoder.feed(bytes);
    std::vector<KeyCode> keys;
    for (;;) {
        KeyCode key = 0;
        DecodeOutcome outcome = decoder.next(key);
        if (outcome == DecodeOutcome::NeedMore && decoder.pending()) outcome = decoder.expire(key);
        if (outcome == DecodeOutcome::NeedMore) break;
        if (outcome == DecodeOutcome::Accepted) keys.push_back(key);
        if (outcome == DecodeOutcome::Rejected && rejected != nullptr) ++*rejected;
    }
    return keys;
}

// Key codes in hex, as the BIOS tables write them, so that a failure reads at a glance.
std::string hexKeys(const std::vector<KeyCode>& keys) {
    std::string out;
    for (KeyCode key : keys) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%s%04X", out.empty() ? "" : " ", key);
        out += hex;
    }
    return out;
}

void expectKeys(const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.term << " \"" << printable(c.bytes) << "\"");
        KeyDecoder decoder(c.term);
        ASSERT_TRUE(decoder.valid());
        EXPECT_EQ(hexKeys(decodeAll(decoder, c.bytes)), hexKeys({c.key}));
    }
}

TEST(KeyDecoder, CharacterKeysCarryTheirUsLayoutScanCodes) {
    // clang-format off
    expectKeys({
        {"xterm", "a", 0x1E61},  {"xterm", "A", 0x1E41},  {"xterm", "z", 0x2C7A},
        {"xterm", "1", 0x0231},  {"xterm", "!", 0x0221},  {"xterm", "0", 0x0B30},
        {"xterm", " ", 0x3920},  {"xterm", "/", 0x352F},  {"xterm", "\\", 0x2B5C},
        {"xterm", "~", 0x297E},  {"xterm", "=", 0x0D3D},  {"xterm", "\"", 0x2822},
        // Characters of the PC set beyond ASCII come with scan code 0, as typed on the keypad.
        {"xterm", "\xC3\xA9", 0x0082}, // é
        {"xterm", "\xC3\x9F", 0x00E1}, // ß
        {"xterm", "\xE2\x96\x91", 0x00B0}, // ░
    });
    // clang-format on
}

TEST(KeyDecoder, ControlKeys) {
    // clang-format off
    expectKeys({
        {"xterm", "\r", 0x1C0D},   {"xterm", "\t", 0x0F09},   {"xterm", "\x7F", 0x0E08},
        {"xterm", "\x01", 0x1E01}, {"xterm", "\x18", 0x2D18}, {"xterm", "\x1A", 0x2C1A},
        {"xterm", "\x1C", 0x2B1C}, {"xterm", "\x1D", 0x1B1D}, {"xterm", "\x1E", 0x071E},
        {"xterm", "\x1F", 0x0C1F},
        {"xterm", std::string(1, '\0'), 0x0300}, // Ctrl-2 (Ctrl-@) is the PC's NUL key
        {"xterm", "\x08", 0x2308}, // 08h from a terminal is Ctrl-H; its Backspace sends 7Fh
        {"xterm", "\x1B[Z", 0x0F00},
    });
    // clang-format on
}

TEST(KeyDecoder, EditingKeysInEveryForm) {
    // clang-format off
    expectKeys({
        {"xterm", "\x1B[A", 0x4800},  {"xterm", "\x1BOA", 0x4800},  {"xterm", "\x1B[B", 0x5000},
        {"xterm", "\x1BOD", 0x4B00},  {"xterm", "\x1B[C", 0x4D00},  {"xterm", "\x1B[H", 0x4700},
        {"xterm", "\x1BOH", 0x4700},  {"xterm", "\x1B[F", 0x4F00},  {"xterm", "\x1BOF", 0x4F00},
        {"xterm", "\x1B[5~", 0x4900}, {"xterm", "\x1B[6~", 0x5100}, {"xterm", "\x1B[2~", 0x5200},
        {"xterm", "\x1B[3~", 0x5300},
        // Find and Select are Home and End.
        {"xterm", "\x1B[1~", 0x4700}, {"xterm", "\x1B[4~", 0x4F00},
        {"xterm", "\x1B[1;5D", 0x7300}, {"xterm", "\x1B[1;5C", 0x7400},
        {"xterm", "\x1B[1;5F", 0x7500}, {"xterm", "\x1B[1;5H", 0x7700},
        {"xterm", "\x1B[5;5~", 0x8400}, {"xterm", "\x1B[6;5~", 0x7600},
        {"xterm", "\x1BOk", 0x4E2B},    {"xterm", "\x1BOm", 0x4A2D}, // grey + and -
        {"linux", "\x1B[1~", 0x4700},   {"linux", "\x1B[4~", 0x4F00},
        {"rxvt", "\x1B[7~", 0x4700},    {"rxvt", "\x1B[8~", 0x4F00},
        {"rxvt-unicode", "\x1B[5^", 0x8400}, {"rxvt-unicode", "\x1B[7^", 0x7700},
    });
    // clang-format on
}

TEST(KeyDecoder, FunctionKeysWithModifiersInXtermNumbering) {
    // clang-format off
    expectKeys({
        {"xterm", "\x1BOP", 0x3B00},        {"xterm", "\x1BOS", 0x3E00},
        {"xterm", "\x1B[15~", 0x3F00},      {"xterm", "\x1B[21~", 0x4400},
        {"xterm", "\x1B[1;2P", 0x5400},     {"xterm", "\x1B[21;2~", 0x5D00}, // F13, F22
        {"xterm", "\x1B[1;5P", 0x5E00},     {"xterm", "\x1B[15;5~", 0x6200}, // F25, F29
        {"xterm", "\x1B[1;6Q", 0x5F00},     // F38: Ctrl-Shift-F2 counts as Ctrl-F2
        {"xterm", "\x1B[1;3P", 0x6800},     {"xterm", "\x1B[21;3~", 0x7100}, // F49, F58
        {"xterm", "\x1B[1;4R", 0x6A00},     // F63: Alt-Shift-F3 counts as Alt-F3
        {"xterm", "\x1B[23~", 0x8500},      {"xterm", "\x1B[24;2~", 0x8800},
        // Without terminfo's numbering the modifiers come as they are.
        {"screen", "\x1B[1;2P", 0x5400},    {"screen", "\x1B[21;5~", 0x6700},
        {"screen", "\x1B[1;3S", 0x6B00},
    });
    // clang-format on
}

TEST(KeyDecoder, FunctionKeysOfRxvtAndTheConsole) {
    // clang-format off
    expectKeys({
        {"rxvt", "\x1B[11~", 0x3B00},         {"rxvt", "\x1B[21~", 0x4400},
        {"rxvt", "\x1B[25~", 0x5600},         // F13 is Shift-F3 there
        {"rxvt", "\x1B[11^", 0x5E00},         {"rxvt", "\x1B[21^", 0x6700},
        {"rxvt-unicode", "\x1B[11^", 0x5E00}, {"rxvt-unicode", "\x1B[34~", 0x5D00},
        {"linux", "\x1B[[A", 0x3B00},         {"linux", "\x1B[[E", 0x3F00},
        {"linux", "\x1B[25~", 0x5600},        {"linux", "\x1B[34~", 0x5D00},
    });
    // clang-format on
}

TEST(KeyDecoder, AltKeysArriveAsEscapeAndTheKey) {
    // clang-format off
    expectKeys({
        {"xterm", "\x1Bq", 0x1000},   {"xterm", "\x1BQ", 0x1000},  {"xterm", "\x1Bm", 0x3200},
        {"xterm", "\x1B" "a", 0x1E00}, {"xterm", "\x1B" "f", 0x2100},
        {"xterm", "\x1B" "1", 0x7800}, {"xterm", "\x1B" "8", 0x7F00}, {"xterm", "\x1B" "9", 0x8000},
        {"xterm", "\x1B" "0", 0x8100}, {"xterm", "\x1B-", 0x8200},    {"xterm", "\x1B=", 0x8300},
        {"xterm", "\x1B\x7F", 0x0E00},
    });
    // clang-format on
}

TEST(KeyDecoder, KeysThePcDoesNotHaveAreRejected) {
    const std::string cases[] = {
        "\xE2\x82\xAC", // €: no glyph in the PC set
        "\x1B\xC3\xA9", // Alt-é
        "\x1B[E",       // the keypad's centre key without Num Lock
        "\x1B[99x",     // a sequence nobody knows
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(printable(bytes));
        KeyDecoder decoder("xterm");
        int rejected = 0;
        EXPECT_TRUE(decodeAll(decoder, bytes, &rejected).empty());
        EXPECT_EQ(rejected, 1);
        EXPECT_FALSE(decoder.pending());
    }
}

TEST(KeyDecoder, LoneEscapeWaitsForTheTimeout) {
    KeyDecoder decoder("xterm");
    KeyCode key = 0;
    decoder.feed("\x1B");
    EXPECT_EQ(decoder.next(key), DecodeOutcome::NeedMore);
    EXPECT_TRUE(decoder.pending());
    EXPECT_GT(decoder.escapeWaitMs(), 0);
    EXPECT_EQ(decoder.expire(key), DecodeOutcome::Accepted);
    EXPECT_EQ(key, 0x011B);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.next(key), DecodeOutcome::NeedMore);
}

TEST(KeyDecoder, SequenceCompletedBeforeTheTimeoutIsOneKey) {
    KeyDecoder decoder("xterm");
    KeyCode key = 0;
    decoder.feed("\x1B");
    EXPECT_EQ(decoder.next(key), DecodeOutcome::NeedMore);
    decoder.feed("[");
    EXPECT_EQ(decoder.next(key), DecodeOutcome::NeedMore);
    decoder.feed("A");
    EXPECT_EQ(decoder.next(key), DecodeOutcome::Accepted);
    EXPECT_EQ(key, 0x4800);
    EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, ManyKeysInOneFeedComeOutInOrder) {
    KeyDecoder decoder("xterm");
    // More than libtermkey's buffer holds at once.
    std::string typed;
    std::vector<KeyCode> expected;
    for (int i = 0; i < 300; ++i) {
        typed += "x\x1B[B";
        expected.push_back(0x2D78);
        expected.push_back(0x5000);
    }
    EXPECT_EQ(decodeAll(decoder, typed), expected);
}

} // namespace
} // namespace retka::terminal
