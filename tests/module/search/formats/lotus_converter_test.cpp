// 1-2-3 and Symphony records: the text of labels, strings, headers, footers and names, one line
// per record, everything else ignorable.
#include "tests/module/search/formats/converter_cases.h"

using namespace std::string_literals;

namespace retka::module {
namespace {

using namespace formats_test;

std::string record(uint8_t type, std::string_view data) {
    std::string r = {static_cast<char>(type), '\0', static_cast<char>(data.size()),
                     static_cast<char>(data.size() >> 8)};
    return r + std::string(data);
}
std::string label(std::string_view text) {
    return record(0x0F, "\xFF\x01\x00\x02\x00"s + std::string(text) + '\0');
}

// The converter starts at the length field of the first text record.
std::string fromLength(const std::string& firstRecord) {
    return firstRecord.substr(2);
}

// n ignorable bytes.
std::string zeros(size_t n) {
    return std::string(n, '\0');
}

TEST(LotusConverterTest, Records) {
    // After a record's text: the next type field's first byte is LF; type, length, the cell's
    // format, column and row, and its alignment prefix are ignorable.
    expectConversions(
        typeOf(PROGRAM_LOTUS),
        {
            {"a footer, then a label", fromLength(record(0x25, "Foot\0\0\0"s)) + label("'Sales"),
             zeros(2) + "Foot\r" + zeros(2) + "\n" + zeros(9) + "Sales\r"},
            {"label alignment prefixes",
             fromLength(record(0x26, ""s)) + label("^Mid") + label("\"Right") + label("\\-") +
                 label("Bare"),
             zeros(12) + "Mid\r\n" + zeros(9) + "Right\r\n" + zeros(9) + "-\r\n" + zeros(8) +
                 "Bare\r"},
            {"numbers are not text",
             fromLength(record(0x25, "A\0"s)) + record(0x0E, "\x02\x01\x00\x00\x00"
                                                             "ABCDEFGH"s),
             zeros(2) + "A\r\n" + zeros(16)},
            {"a string cell",
             fromLength(record(0x26, ""s)) + record(0x33, "\xFF\x02\x00\x01\x00OK\0"s),
             zeros(11) + "OK\r"},
            {"an empty label ends no line", fromLength(record(0x25, ""s)) + label("'") + label("X"),
             zeros(22) + "X\r"},
            {"Symphony names keep their text",
             fromLength(record(0x25, ""s)) + record(0x3F, "PRINTNAME\0\x05\x06"s),
             zeros(6) + "PRINTNAME\r" + zeros(2)},
            {"control bytes in a label",
             fromLength(record(0x25, ""s)) + label("a\x01"
                                                   "b"),
             zeros(11) + "a"s + zeros(1) + "b\r"},
        });
}

TEST(LotusConverterTest, TheInitialStateIsATextRecordsLengthField) {
    ConverterState state{0x24, 0};
    FileType type = typeOf(PROGRAM_LOTUS);
    EXPECT_EQ(initialConverterState(type), state);
}

} // namespace
} // namespace retka::module
