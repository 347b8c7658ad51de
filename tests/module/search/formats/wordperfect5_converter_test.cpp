// WordPerfect 5: single-byte functions, fixed-length and variable-length functions, and the
// extended characters of its character sets.
#include "tests/module/search/formats/converter_cases.h"

using namespace std::string_literals;

namespace retka::module {
namespace {

using namespace formats_test;

// Each row holds a name, the document bytes and the text expected from them. The text is as long
// as the bytes, so an offset in one holds in the other. A code of several bytes puts its
// replacement, if it has one, in its first byte and NUL in the rest: the nine-byte tab group C1 to
// C1 gives a blank and eight NULs. A variable function carries a length, low byte first, that
// counts the bytes after it: 2C 01 is 300, so with the four bytes before them 304 become NUL. The
// s suffix keeps a literal whole past its first NUL.
TEST(WordPerfect5ConverterTest, Functions) {
    // clang-format off
    expectConversions(typeOf(PROGRAM_WORDPERFECT_5), {
        {"text stays",                      "Net profit 12%",                      "Net profit 12%"},
        {"attributes inside a word",        "Gen\xC3\x08\xC3" "eva\xC4\x08\xC4",   "Gen\0\0\0eva\0\0\0"s},
        {"a tab group is a blank",          "a\xC1\0\1\2\3\4\5\6\xC1" "b"s,        "a \0\0\0\0\0\0\0\0b"s},
        {"an indent is a blank",            "a\xC2" "123456789\xC2" "b",           "a \0\0\0\0\0\0\0\0\0\0b"s},
        {"reserved fixed lengths",          "a\xCF" "1234567890\xCF" "b",          "a\0\0\0\0\0\0\0\0\0\0\0\0b"s},
        {"a variable function",             "a\xD1\1\6\0\1\2\6\0\1\xD1" "b"s,      "a\0\0\0\0\0\0\0\0\0\0b"s},
        {"a variable function without body", "a\xD9\5\0\0" "b"s,                   "a\0\0\0\0b"s},
        {"a long variable function",        "a\xD5\0\x2C\1"s + std::string(300, 'x') + "b",
                                                                                   "a"s + std::string(304, '\0') + "b"},
        {"a table cell ends a line",        "x\xDC\0\2\0\2\xDC" "y"s,              "x\r\0\0\0\0\0y"s},
        {"returns and the soft page",       "a\nb\rc\x0B" "d",                     "a\nb\rc\x0B" "d"},
        {"hard page, hard return soft page", "a\x0C" "b\x8C" "c",                  "a\nb\nc"},
        {"deletable soft return",           "U.S. \x90" "astronaut",               "U.S. \rastronaut"},
        {"hyphens",                         "north\xA9" "east south\xAD" "west co\xAC" "op",
                                                                                   "north-east south-west co\0op"s},
        {"hard space",                      "a\xA0" "b",                           "a b"},
        {"other single-byte functions",     "a\x81\x83\x9A\xBF" "b",               "a\0\0\0\0b"s},
        {"control bytes",                   "a\x01\t\x1F\x7F" "b",                 "a\0 \0\0b"s},
    });
    // clang-format on
}

// An extended character takes four bytes: C0, the number within the set, the set, C0. Its
// replacement stands in the third byte, unlike the functions above, which use the first: C0 29 01
// C0 gives NUL, NUL, 82h, NUL. Set 0 passes 41h through as "A". A number beyond its set, a set
// without PC characters and an unknown set each give "?".
TEST(WordPerfect5ConverterTest, ExtendedCharacters) {
    // clang-format off
    expectConversions(typeOf(PROGRAM_WORDPERFECT_5), {
        {"multinational letter",            "caf\xC0\x29\x01\xC0",    "caf\0\0\x82\0"s},
        {"C acute gives its base letter",   "\xC0\x66\x01\xC0" "x",   "\0\0C\0x"s},
        {"apostrophe",                      "Lucid\xC0\x09\x01\xC0s", "Lucid\0\0'\0s"s},
        {"box drawing",                     "\xC0\x09\x03\xC0",       "\0\0\xB3\0"s},
        {"bullet",                          "\xC0\0\x04\xC0"s,        "\0\0\xF9\0"s},
        {"Greek",                           "\xC0\x21\x08\xC0",       "\0\0\xE3\0"s},
        {"Cyrillic has no PC characters",   "\xC0\x01\x0A\xC0",       "\0\0?\0"s},
        {"beyond a set",                    "\xC0\xF0\x01\xC0",       "\0\0?\0"s},
        {"ASCII set",                       "\xC0\x41\0\xC0"s,        "\0\0A\0"s},
        {"unknown set",                     "\xC0\x41\x20\xC0",       "\0\0?\0"s},
    });
    // clang-format on
}

} // namespace
} // namespace retka::module
