// The compressed text format: a 12-byte header, then a scrambled stream of byte codes. Each
// code stands for a word or word fragment of a fixed 256-entry table, or is one of nine
// escapes (literal bytes, capitals, runs of blanks and line ends, repeats, numeric mode).
//
// Files of this format are read and written by the full build only; the smaller builds keep
// the version message and nothing else (module/compress/compress_texts.h).
#pragma once

#include "module/build_options.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

// The header, written and read without scrambling.
// clang-format off
enum : uint32_t {
    HEADER_VERSION        = 0,  // 8 bits: the compressor writes 3; the decoder takes up to 3
    HEADER_TARGET_LENGTH  = 1,  // 24 bits, low byte first: the whole file, filled in last
    HEADER_DECODED_LENGTH = 4,  // 24 bits, low byte first: the size of the source file
    HEADER_CASE_FLAG      = 7,  // 8 bits: CASE_STORED or CASE_INVERTED, bit 7 clear for EBCDIC
    HEADER_EXTENSION      = 8,  // 3 bytes: the source name's extension, NUL-ended when shorter
    HEADER_START_INDEX    = 11, // 8 bits: scramble table entry of the first code byte
    HEADER_SIZE           = 12,
};
// clang-format on

inline constexpr uint8_t FORMAT_VERSION = 3;
inline constexpr uint8_t NEWEST_READABLE_VERSION = 3;
inline constexpr uint8_t VERSION_WITH_NT = 1;       // code 2Dh is "nt" in these files only
inline constexpr uint8_t VERSION_WITH_LINE_END = 3; // numeric CR pair gives CR LF from here on
inline constexpr uint8_t CASE_STORED = 0xCC;        // "L" with bit 7: letters as in the source
inline constexpr uint8_t CASE_INVERTED = 0xD5;      // "U" with bit 7: every letter inverted
inline constexpr uint8_t CASE_ASCII_BIT = 0x80;     // cleared when the source was EBCDIC text
inline constexpr uint32_t LENGTH_LIMIT = 0xFFFFFF;  // the most a 24-bit length field holds

inline uint32_t readLength24(const uint8_t* field) {
    return field[0] | static_cast<uint32_t>(field[1]) << 8 | static_cast<uint32_t>(field[2]) << 16;
}
inline void writeLength24(uint8_t* field, uint32_t length) {
    field[0] = static_cast<uint8_t>(length);
    field[1] = static_cast<uint8_t>(length >> 8);
    field[2] = static_cast<uint8_t>(length >> 16);
}

// clang-format off
enum Code : uint8_t {
    // the escapes
    CODE_LITERAL            = 0x00, // a byte, or 80h-BFh and a run of 1 to 64 literal bytes
    CODE_INVERT_ONE         = 0x3A, // invert the case of the next character
    CODE_BLANK_INVERT_ONE   = 0x3B, // a blank, then invert the next character
    CODE_RUN                = 0x3C, // a run byte: RUN_* form and count
    CODE_INVERT_MANY        = 0x3D, // n: invert the next n + 1 characters
    CODE_REPEAT             = 0x3E, // count, character: the character count + 1 times
    CODE_DOT_TWO_BLANKS     = 0xFA, // ".", two blanks, then invert the next character
    CODE_DOT_BLANK          = 0xFB, // ".", one blank, then invert the next character
    CODE_NUMERIC            = 0xFF, // 4-bit values follow
    // dictionary codes that the coding loop names
    CODE_HYPHEN             = 0x04,
    CODE_QUOTE              = 0x0D,
    CODE_SEMICOLON          = 0x0F,
    CODE_TAB                = 0x22,
    CODE_NT_BLANK           = 0x2B, // never produced
    CODE_UNDERLINE          = 0x2D, // backspace and underscore ("nt" in version 1)
    CODE_DOT                = 0x3F,
    CODE_DIGIT_0            = 0x40, // to 49h
    CODE_APOSTROPHE         = 0x4A,
    CODE_DOT_LINE_END       = 0xF9,
    CODE_COMMA_BLANK        = 0xFC,
    CODE_LINE_END           = 0xFD,
    CODE_BLANK              = 0xFE,
};

// The run byte after CODE_RUN: the form in the top two bits, count - 1 in the rest.
enum : uint8_t {
    RUN_BLANKS = 0x00, RUN_RETURNS = 0x40, RUN_LINE_ENDS = 0x80, RUN_SOFT_LINE_ENDS = 0xC0,
    RUN_FORM_MASK = 0xC0, RUN_COUNT_MASK = 0x3F,
    LITERAL_RUN = 0x80, LITERAL_RUN_END = 0xBF, LITERAL_COUNT_MASK = 0x7F,
    REPEAT_COUNT_MASK = 0x7F,
};
inline constexpr uint32_t LONGEST_RUN = 64;  // blanks, line ends, literal bytes per code
inline constexpr uint32_t MOST_REPEATS = 63; // counts the coding loop writes

// 4-bit values of numeric mode; 0 to 9 are the digits.
enum : uint8_t {
    NUMERIC_BLANK = 0x0A, NUMERIC_DOT = 0x0B, NUMERIC_SLASH = 0x0C,
    NUMERIC_PAIR = 0x0D,   // then PAIR_*
    NUMERIC_BLANKS = 0x0E, // then blanks - 2
    NUMERIC_END = 0x0F,
    PAIR_LINE_END = 0, PAIR_HYPHEN = 1, PAIR_QUOTE = 2, PAIR_COMMA = 3,
};
// clang-format on
inline constexpr uint32_t MOST_NUMERIC_BLANKS = 16;

inline constexpr uint8_t SOFT_RETURN = 0x8D; // a carriage return with bit 7, as WordStar writes
inline constexpr uint8_t END_MARK = 0x1A;    // the sentinel after every source block
inline constexpr uint8_t CASE_BIT = 0x20;

// The code table: the text of every dictionary code, empty for the escapes. Code 2Dh holds
// its version 1 text; other versions read UNDERLINE_PAIR there.
// clang-format off
inline constexpr std::string_view CODE_TEXT[256] = {
    /* 00 */ {},         "could ",   "about ",   "would ",   "-",        "been ",    "will ",    "what ",
    /* 08 */ "who ",     "its ",     "more ",    "ment ",    "up ",      "\"",       "when ",    ";",
    /* 10 */ "ts",       "kn",       "ig",       "ty ",      "stat",     "rs ",      "re ",      "with",
    /* 18 */ "ex",       "par",      "ee",       "et ",      "if ",      "no ",      "ap",       "ation",
    /* 20 */ "other ",   "their ",   "\t",       "ai",       "er ",      "gh ",      "ght ",     "ga",
    /* 28 */ "hi",       "mp",       "nd ",      "nt ",      "n't ",     "nt",       "op",       "own ",
    /* 30 */ "per",      "said ",    "tion ",    "ve ",      "ver ",     "ver",      "we ",      "wor",
    /* 38 */ "self ",    "she ",     {},         {},         {},         {},         {},         ".",
    /* 40 */ "0",        "1",        "2",        "3",        "4",        "5",        "6",        "7",
    /* 48 */ "8",        "9",        "'",        "a",        "an",       "a ",       "al",       "ar",
    /* 50 */ "as",       "at",       "ac",       "ad",       "am",       "an ",      "al ",      "as ",
    /* 58 */ "at ",      "and ",     "all ",     "are ",     "b",        "be",       "bo",       "be ",
    /* 60 */ "but ",     "by ",      "c",        "co",       "ca",       "ch",       "ci",       "con",
    /* 68 */ "ch ",      "ce ",      "d",        "de",       "d ",       "di",       "da",       "de ",
    /* 70 */ "e",        "e ",       "es",       "en",       "er",       "ea",       "ec",       "el",
    /* 78 */ "es ",      "ed ",      "ear",      "eve",      "f",        "fi",       "ff",       "for",
    /* 80 */ "from ",    "for ",     "g",        "go",       "ge ",      "h",        "he",       "ho",
    /* 88 */ "he ",      "her ",     "his ",     "him ",     "had ",     "has ",     "have ",    "i",
    /* 90 */ "in",       "it",       "il",       "i ",       "ic",       "in ",      "it ",      "is ",
    /* 98 */ "ing ",     "j",        "k",        "k ",       "ke ",      "l",        "le",       "li",
    /* A0 */ "l ",       "lo",       "la",       "le ",      "ly ",      "m",        "me",       "ma",
    /* A8 */ "mo",       "m ",       "me ",      "n",        "n ",       "ne",       "ng ",      "not ",
    /* B0 */ "o",        "on",       "ou",       "or",       "o ",       "ol",       "of ",      "on ",
    /* B8 */ "or ",      "ow ",      "of the ",  "one ",     "out ",     "p",        "po",       "pl",
    /* C0 */ "pro",      "qu",       "r",        "re",       "r ",       "ri",       "ro",       "ra",
    /* C8 */ "res",      "s",        "s ",       "st",       "se",       "so",       "sh",       "si",
    /* D0 */ "sa",       "su",       "st ",      "se ",      "so ",      "t",        "th",       "to",
    /* D8 */ "t ",       "te",       "ti",       "tr",       "ta",       "th ",      "the",      "to ",
    /* E0 */ "ter",      "the ",     "this ",    "that ",    "they ",    "u",        "us",       "ur",
    /* E8 */ "un",       "ul",       "v",        "ve",       "vi",       "w",        "wh",       "wa",
    /* F0 */ "w ",       "was ",     "with ",    "which ",   "were ",    "x",        "y",        "y ",
    /* F8 */ "you ",     ".\r\n",    {},         {},         ", ",       "\r\n",     " ",        {},
};
// clang-format on
static_assert(std::size(CODE_TEXT) == 256);
inline constexpr std::string_view UNDERLINE_PAIR = "\b_";
inline constexpr uint32_t LONGEST_ENTRY = 7;

constexpr bool isEscape(uint8_t code) {
    return CODE_TEXT[code].empty();
}

// The text a code stands for in a file of the given version.
constexpr std::string_view codeText(uint8_t code, uint8_t version) {
    return code == CODE_UNDERLINE && version != VERSION_WITH_NT ? UNDERLINE_PAIR : CODE_TEXT[code];
}

// The scramble: code stream byte k (file offset 12 + k) is stored XORed with scramble table
// entry (start index + k) mod 256. The same call removes it.
inline constexpr uint8_t INITIAL_SCRAMBLE_INDEX = 0x5B;
void scramble(std::span<uint8_t> bytes, uint8_t index);
// The index of a block of the file that starts at `position` (12 or later).
constexpr uint8_t blockScrambleIndex(uint32_t position, uint8_t startIndex) {
    return static_cast<uint8_t>((position - HEADER_SIZE) % 256 + startIndex);
}

RETKA_MODULE_NAMESPACE_END
