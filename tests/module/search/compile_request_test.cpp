// Compiling the typed fields into search words: backslashes, leading blanks, single-space
// words, folding, and the flags the operator gives each group.
#include "module/search/search_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace retka::module {
namespace {

// Bytes from 20h to 7Eh stay as they are and any other becomes its decimal value between angle
// brackets, so 9Ah shows as 154. The loop variable has to be unsigned: as a signed char 9Ah would
// be negative and show as -102.
std::string printable(std::string_view bytes) {
    std::string out;
    for (unsigned char ch : bytes) {
        if (ch >= 0x20 && ch < 0x7F)
            out += static_cast<char>(ch);
        else
            out += "<" + std::to_string(ch) + ">";
    }
    return out;
}

// One typed field and the word it should compile to. Where yieldsWord is false, word and
// leadingBlanks are not compared.
struct FieldCase {
    std::string typed;
    Exactness exactness;
    bool yieldsWord;
    std::string word;
    uint8_t leadingBlanks;
};

// Compiles each row alone in field 0. Blanks before a letter are counted and left out of the word,
// so two blanks and "cat" give "cat" with 2. Before a backslash the last blank stays: two blanks
// and "\abc" give " \abc" with 1. A field of n blanks, where it yields a word, gives a single
// blank and n - 1.
TEST(CompileField, BackslashesBlanksAndFolding) {
    // With one backslash in front these nineteen letters fill the field's twenty bytes exactly.
    const std::string nineteen = "abcdefghijklmnopqrs";
    const FieldCase cases[] = {
        {"cat", Exactness::U, true, "cat", 0},
        {"   ", Exactness::U, true, " ", 2}, // only blanks: one blank, count - 1
        {" ", Exactness::U, true, " ", 0},
        {"\\abc", Exactness::U, true, "abc", 0}, // a leading backslash is dropped
        {"\\\\\\abc", Exactness::U, true, "abc", 0},
        {"  \\abc", Exactness::U, true, " \\abc", 1}, // blank, backslash, a, b, c
        {" \\", Exactness::U, true, " \\", 0},
        {" cat", Exactness::U, true, "cat", 1},
        {"  cat", Exactness::U, true, "cat", 2},
        {"cat ", Exactness::U, true, "cat ", 0}, // trailing blanks are kept
        {"a\\b", Exactness::U, true, "a\\b", 0}, // a backslash inside stays
        {"", Exactness::U, false, "", 0},
        {std::string(20, ' '), Exactness::U, false, "", 0},
        {"\\", Exactness::U, false, "", 0},
        {"\\   ", Exactness::U, true, " ", 2},
        {"\\" + std::string(19, ' '), Exactness::U, true, " ", 18},
        {"ABC def", Exactness::J, true, "ABC def", 0},
        {"ABC def", Exactness::U, true, "abc def", 0},
        {"ABC def", Exactness::A, true, "abc def", 0},
        {"\x9A"
         "BER[Z]",
         Exactness::U, true,
         "\x9A"
         "ber[z]",
         0}, // only A-Z fold
        {"abcdefghijklmnopqrst", Exactness::U, true, "abcdefghijklmnopqrst", 0},
        // Twenty bytes from after the dropped backslash would run one past the field: the
        // copy stops at the field's end.
        {"\\" + nineteen, Exactness::U, true, nineteen, 0},
        {"\\\\\\\\\\" + std::string("abcdefghijklmno"), Exactness::U, true, "abcdefghijklmno", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("typed \"" + printable(c.typed) + "\"");
        // A new entry for each row, so that no field or exactness is left over from the row before
        // and the word count can only be 0 or 1.
        SearchEntry entry;
        entry.exactness = c.exactness;
        entry.setField(0, c.typed);
        const SearchRequest request = compileSearchRequest(entry);
        // An assertion, because words[0] is read next and holds this row's word only if the count
        // is 1.
        ASSERT_EQ(request.wordCount, c.yieldsWord ? 1 : 0);
        if (!c.yieldsWord) continue;
        const SearchWord& word = request.words[0];
        EXPECT_EQ(printable(word.view()), printable(c.word));
        // The mark lies one past the word's last byte, so a word of twenty letters has it at index
        // 20 and the text array needs room for 21 bytes.
        EXPECT_EQ(word.text[c.word.size()], EMPTY_MARK) << "the word ends with the empty mark";
        EXPECT_EQ(word.leadingBlanks, c.leadingBlanks);
    }
}

// Fills field 0 to its last byte and puts letters in field 1, so an overrun would show in the
// first word. Two backslashes and 18 letters make 20 bytes; a copy of 20 bytes from the third
// would end two bytes into the next field and add "ze".
TEST(CompileField, TheCopyStopsAtTheFieldsEnd) {
    // Counting (20 - blanks) bytes from after dropped backslashes would take the next field's
    // first bytes into the word.
    struct Case {
        std::string typed;
        std::string word;
    };
    const Case cases[] = {
        {"\\\\"
         "abcdefghijklmnopqr",
         "abcdefghijklmnopqr"},
        {"\\"
         "abcdefghijklmnopqrs",
         "abcdefghijklmnopqrs"},
        {"\\" + std::string(19, ' '), " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("typed \"" + printable(c.typed) + "\"");
        SearchEntry entry;
        entry.setField(0, c.typed);
        entry.setField(1, "zebra");
        const SearchRequest request = compileSearchRequest(entry);
        ASSERT_EQ(request.wordCount, 2);
        EXPECT_EQ(printable(request.words[0].view()), printable(c.word));
        // The second word must come through whole as well, whatever was dropped from the field
        // before it.
        EXPECT_EQ(std::string(request.words[1].view()), "zebra");
    }
}

// The entry's fields by group and what the request should hold. The words are listed in field
// order with the empty fields left out.
struct RequestCase {
    LogicOperator logicOperator;
    std::vector<std::string> group1, group2; // fields 0-3 and 4-7, "" for empty
    uint8_t group1Count, group2Count;
    uint16_t group2Flags, requiredFlags;
    bool pairedSearch;
    std::vector<std::string> words;
};

// The operator sets the second group's flags even when that group is empty, while the required
// flags join only those of groups that have words: And with "cat" alone gives 0x0002 but requires
// 0x0001. A paired search needs And or Not and a word in both groups; Nearby and Or do not pair.
TEST(CompileRequest, GroupsOperatorsAndFlags) {
    using enum LogicOperator;
    const RequestCase cases[] = {
        {And, {"cat", "", "dog"}, {"", "emu"}, 2, 1, 0x0002, 0x0003, true, {"cat", "dog", "emu"}},
        {Nearby, {"cat"}, {"emu"}, 1, 1, 0x0002, 0x0003, false, {"cat", "emu"}},
        {Not, {"cat"}, {"emu", "gnu"}, 1, 2, 0x8002, 0x8003, true, {"cat", "emu", "gnu"}},
        {Or, {"cat"}, {"emu"}, 1, 1, 0x0001, 0x0001, false, {"cat", "emu"}},
        {And, {"cat"}, {}, 1, 0, 0x0002, 0x0001, false, {"cat"}},
        {And, {}, {"", "", "", "emu"}, 0, 1, 0x0002, 0x0002, false, {"emu"}},
        {Not, {}, {"emu"}, 0, 1, 0x8002, 0x8002, false, {"emu"}},
        {Or, {}, {}, 0, 0, 0x0001, 0x0000, false, {}},
        {And,
         {"a", "b", "c", "d"},
         {"e", "f", "g", "h"},
         4,
         4,
         0x0002,
         0x0003,
         true,
         {"a", "b", "c", "d", "e", "f", "g", "h"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "operator " << int(c.logicOperator) << " words " << c.words.size());
        SearchEntry entry;
        entry.logicOperator = c.logicOperator;
        // A row may list fewer than four fields; the rest stay as a new entry has them.
        for (size_t i = 0; i < c.group1.size(); ++i)
            entry.setField(static_cast<int>(i), c.group1[i]);
        for (size_t i = 0; i < c.group2.size(); ++i)
            entry.setField(4 + static_cast<int>(i), c.group2[i]);
        const SearchRequest request = compileSearchRequest(entry);
        EXPECT_EQ(request.group1Count, c.group1Count);
        EXPECT_EQ(request.group2Count, c.group2Count);
        EXPECT_EQ(request.wordCount, c.words.size());
        EXPECT_EQ(request.group2Flags, c.group2Flags);
        EXPECT_EQ(request.requiredFlags, c.requiredFlags);
        EXPECT_EQ(request.pairedSearch, c.pairedSearch);
        EXPECT_FALSE(request.nearbyActive) << "only the proximity dialog sets it";
        for (size_t w = 0; w < c.words.size(); ++w) {
            SCOPED_TRACE(w);
            EXPECT_EQ(std::string(request.words[w].view()), c.words[w]);
            // Words close up over empty fields, so the group follows from the word's index and not
            // from its field: with "cat", "", "dog" and then "emu", words 0 and 1 are the first
            // group's and word 2 the second's.
            const uint16_t expected = w < c.group1Count ? uint16_t{FLAG_ALONE} : c.group2Flags;
            EXPECT_EQ(request.words[w].flags, expected);
        }
    }
}

} // namespace
} // namespace retka::module
