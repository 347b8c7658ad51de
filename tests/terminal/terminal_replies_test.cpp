// What terminals send that is no key: replies to queries, reports, strings, forms no key has,
// and sequences that once broke the decoder. Each must be consumed whole, leaving no byte that
// could act as a key, and the key typed after it must come out as usual.
#include "terminal/key_decoder.h"

#include "tests/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace retka::terminal {
namespace {

using platform::KeyCode;
using testing::printable;

constexpr KeyCode KEY_X = 0x2D78;

struct Typed {
    const char* term;
    std::string bytes;
};

// Each byte on its own or all at once, the wait for the rest never over until the end.
std::vector<KeyCode> decode(const char* term, const std::string& bytes, bool byteByByte) {
    KeyDecoder decoder(term);
    std::vector<KeyCode> keys;
    auto take = [&](bool expire) {
        for (;;) {
            KeyCode key = 0;
            DecodeOutcome outcome = expire ? decoder.expire(key) : decoder.next(key);
            if (outcome == DecodeOutcome::NeedMore) return;
            if (outcome == DecodeOutcome::Accepted) keys.push_back(key);
        }
    };
    if (byteByByte) {
        for (char byte : bytes) {
            decoder.feed(std::string(1, byte));
            take(false);
        }
    } else {
        decoder.feed(bytes);
        take(false);
    }
    take(true);
    EXPECT_FALSE(decoder.pending());
    return keys;
}

void expectNoKeyThenX(const std::vector<Typed>& cases) {
    for (const Typed& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.term << " \"" << printable(c.bytes) << "\"");
        for (bool byteByByte : {false, true}) {
            EXPECT_EQ(decode(c.term, c.bytes + "x", byteByByte), std::vector<KeyCode>{KEY_X})
                << (byteByByte ? "byte by byte" : "at once");
        }
    }
}

TEST(TerminalReplies, SequencesThatBrokeTheDecoderAreNoKeys) {
    // clang-format off
    expectNoKeyThenX({
        // more parameters than any key has
        {"xterm", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16^"},
        {"rxvt", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16^"},
        // intermediate bytes, in 7-bit and 8-bit form
        {"xterm", "\x1b[ A"}, {"xterm", "\x1b[0$Q"}, {"xterm", "\x9b!A"},
        // numbers beyond any key's
        {"xterm", "\x1b[1555555555555555555555555555555555555555u"},
        {"xterm", "\x1b[99999999999999999999;5A"},
        // private markers, and a CSI u without its character
        {"xterm", "\x1b[?0Q"}, {"xterm", "\x1b[>P"}, {"xterm", "\x1b[=S"}, {"xterm", "\x1b[;u"},
        {"xterm", "\x1b[0u"}, {"xterm", "\x1b[55296u"}, {"xterm", "\x1b[1;0A"},
        {"xterm", "\x1b[1;300A"}, {"xterm", "\x1b[97:65;2u"},
    });
    // clang-format on
}

TEST(TerminalReplies, RepliesAndReportsAreNoKeys) {
    // clang-format off
    expectNoKeyThenX({
        {"xterm", "\x1b[?1;2c"},          {"xterm", "\x1b[>41;371;0c"},   // device attributes
        {"xterm", "\x1b[?1049;2$y"},      {"xterm", "\x1b[?2026;0$y"},   // mode reports
        {"xterm", "\x1b[I"},              {"xterm", "\x1b[O"},           // focus in and out
        {"xterm", "\x1b[M !!"},           {"xterm", "\x1b[M\xff\xff\xff"}, // X10 mouse
        {"xterm", "\x1b[<0;10;5M"},       {"xterm", "\x1b[<0;10;5m"},    // SGR mouse
        {"xterm", "\x1b[32;10;5M"},       {"xterm", "\x1b[8;25;80t"},    // rxvt mouse, size
        {"xterm", "\x1b[200~"},           {"xterm", "\x1b[0n"},
        {"xterm", "\x1b[[x"},             {"xterm", "\x1bOz"},           // no such key
        {"xterm", "\x1bO2;3P"},
    });
    // clang-format on
}

TEST(TerminalReplies, StringsAreReadToTheirEndAndDropped) {
    // clang-format off
    expectNoKeyThenX({
        {"xterm", "\x1bP1$r0m\x1b\\"},                       // DCS, ended by ST
        {"xterm", "\x1b]11;rgb:0000/0000/0000\x07"},         // OSC, ended by BEL
        {"xterm", "\x1b]11;rgb:0000/0000/0000\x1b\\"},       // OSC, ended by ST
        {"xterm", "\x1b_Gi=31;OK\x1b\\"},                    // APC
        {"xterm", "\x1b^private\x1b\\"},                     // PM
        {"xterm", "\x1bXstring\x07"},                        // SOS
        {"xterm", "\x90" "1+r\x9c"},                         // 8-bit DCS and ST
        {"xterm", "\x9d" "0;title\x07"},                     // 8-bit OSC
        {"xterm", "\x9f" "apc\x9c"},  {"xterm", "\x9e" "pm\x9c"}, {"xterm", "\x98" "sos\x9c"},
        {"xterm", "\xc2\x9d" "0;title\xc2\x9c"},             // C1 controls written in UTF-8
        {"xterm", "\xc2\x9b" "?1;2c"},
        {"xterm", "\x1b]2;\xc5\x9c\xc3\xa9\x07"},            // 9Ch inside a character is no ST
        {"xterm", "\x1b]0;cancelled\x18"},                   // CAN ends a string
        {"xterm", "\x1bPq#0;2;0;0;0#1!200~-\x1b\\"},         // sixel data
    });
    // clang-format on
}

TEST(TerminalReplies, ASequenceBrokenOffIsDroppedAndTheByteCounts) {
    struct Case {
        std::string bytes;
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {
        {"\x1b[12\r", {0x1C0D}},     // Enter
        {"\x1b[1;\x7f", {0x0E08}},   // Backspace
        {"\x1b[1\x1b[A", {0x4800}},  // a new sequence: Up
        {"\x1b]0;t\x1bx", {0x2D00}}, // Esc ends the string: Alt-X
        {"\x1bO\xc3\xa9", {0x0082}}, // é
        {"\xc3x", {KEY_X}},          // a character cut short
        {"\xff\x80x", {KEY_X}},      // bytes that UTF-8 never starts with
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.bytes));
        EXPECT_EQ(decode("xterm", c.bytes, false), c.keys);
        EXPECT_EQ(decode("xterm", c.bytes, true), c.keys);
    }
}

// The forms of keys that the grammar now reads as the keys they are.
TEST(TerminalReplies, KeysInEightBitAndOtherForms) {
    struct Case {
        const char* term;
        std::string bytes;
        std::vector<KeyCode> keys;
    };
    // clang-format off
    const Case cases[] = {
        {"xterm", "\x9b" "A", {0x4800}},         {"xterm", "\xc2\x9b" "B", {0x5000}},
        {"xterm", "\x8f" "P", {0x3B00}},         {"xterm", "\x9b" "5~", {0x4900}},
        {"xterm", "\x1b\x1b[A", {0x9800}},       {"xterm", "\x1b\x9b" "A", {0x9800}},
        {"xterm", "\x1bO2P", {0x5400}},          // Shift-F1, modifiers in SS3
        {"xterm", "\x1b[97;5u", {0x1E01}},       {"xterm", "\x1b[27;5;97~", {0x1E01}},
        {"xterm", "\x1b[1;5D\x1b[1;5C", {0x7300, 0x7400}},
        {"rxvt", "\x1b[2$", {0x5200}},           {"rxvt", "\x1b[23$", {0x8700}}, // Shift-F11
        {"rxvt", "\x1b\x1b[5^", {0x9900}},       // Alt-Ctrl-PgUp counts as Alt-PgUp
        {"rxvt", "\x1bOa", {0x8D00}},            {"rxvt", "\x1b[d", {0x4B00}},
        {"linux", "\x1b[[A\x1b[[E", {0x3B00, 0x3F00}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.term << " \"" << printable(c.bytes) << "\"");
        EXPECT_EQ(decode(c.term, c.bytes, false), c.keys);
        EXPECT_EQ(decode(c.term, c.bytes, true), c.keys);
    }
}

// An introducer alone when the wait is over was typed as Alt and its letter; a sequence or
// a string cut short by the wait is dropped.
TEST(TerminalReplies, WhatTheWaitCutsShort) {
    struct Case {
        std::string bytes;
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {
        {"\x1bP", {0x1900}},
        {"\x1b[", {0x1A00}},
        {"\x1b]", {0x1B00}},
        {"\x1bO", {0x1800}},
        {"\x1bX", {0x2D00}},
        {"\x1b\x1b", {0x0100}},
        {"\x1b]0;ti", {}},
        {"\x1b[1;", {}},
        {"\x9b", {}},
        {"\x1bPabc\x1b", {}},
        {"\x1bX\x1bX", {0x2D00, 0x2D00}}, // Alt-X twice, faster than the wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.bytes));
        KeyDecoder decoder("xterm");
        decoder.feed(c.bytes);
        std::vector<KeyCode> keys;
        for (int round = 0; round < 4; ++round) {
            KeyCode key = 0;
            DecodeOutcome outcome = decoder.next(key);
            if (outcome == DecodeOutcome::NeedMore) outcome = decoder.expire(key);
            if (outcome == DecodeOutcome::Accepted) keys.push_back(key);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_FALSE(decoder.pending());
        decoder.feed("x");
        KeyCode key = 0;
        EXPECT_EQ(decoder.next(key), DecodeOutcome::Accepted);
        EXPECT_EQ(key, KEY_X) << "nothing of the sequence is left behind";
    }
}

} // namespace
} // namespace retka::terminal
