// Converting a byte string as one block, and as two blocks cut at every position with the
// state carried over, which must give the same text: any block converts on its own from the
// state kept for it.
#pragma once

#include "module/search/formats/converter.h"
#include "module/search/formats/file_type.h"
#include "tests/module/search/formats/format_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace retka::module::formats_test {

inline std::string convertWhole(const FileType& type, std::string_view input,
                                ConverterState* end = nullptr) {
    Bytes bytes = bytesOf(input);
    ConverterState state = initialConverterState(type);
    convertBlock(type, state, bytes);
    if (end) *end = state;
    return textOf(bytes);
}

// Expects every cut to give the whole conversion.
inline void expectSameAtEveryCut(const FileType& type, std::string_view input) {
    const std::string whole = convertWhole(type, input);
    for (size_t cut = 0; cut <= input.size(); ++cut) {
        Bytes bytes = bytesOf(input);
        std::span<uint8_t> all(bytes);
        ConverterState state = initialConverterState(type);
        convertBlock(type, state, all.first(cut));
        ConverterState kept = state; // what the per-block table holds for the second block
        convertBlock(type, kept, all.subspan(cut));
        EXPECT_EQ(printable(textOf(bytes)), printable(whole)) << "cut at " << cut;
    }
}

struct ConversionCase {
    const char* what;
    std::string input;
    std::string expected;
};

inline void expectConversions(const FileType& type, std::initializer_list<ConversionCase> cases) {
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + printable(c.input));
        EXPECT_EQ(printable(convertWhole(type, c.input)), printable(c.expected));
        expectSameAtEveryCut(type, c.input);
    }
}

inline FileType typeOf(uint8_t programCode, uint8_t diskFormat = DISK_ASCII_8) {
    CurrentProfile profile;
    profile.programCode = programCode;
    profile.displayControl = CONTROL_SHOWN;
    profile.diskFormat = diskFormat;
    return profileFileType(profile, false);
}

} // namespace retka::module::formats_test
