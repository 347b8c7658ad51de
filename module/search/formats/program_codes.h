// The word processors whose files the search reads in their own format, by the program code of
// the source program's profile: which converter turns a block of the file into searchable text,
// with its control mode, lead-in byte and the converter's state at the start of the text.
#pragma once

#include "module/build_options.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
enum ProgramCode : uint8_t {
    PROGRAM_WORDPERFECT   = 0x02,
    PROGRAM_WORD          = 0x06,
    PROGRAM_LOTUS         = 0x0C, // Lotus 1-2-3 and Symphony
    PROGRAM_WORDSTAR_4    = 0x11,
    PROGRAM_DBASE         = 0x14,
    PROGRAM_WORDSTAR      = 0x15,
    PROGRAM_WORDPERFECT_5 = 0x16,
    PROGRAM_WORDSTAR_5    = 0x17,
    PROGRAM_MULTIMATE     = 0x01,
};

// Control modes with bit 7 set run a converter; 0 hides control characters in the viewer.
enum ControlMode : uint8_t {
    CONTROL_HIDDEN    = 0x00,
    CONTROL_SHOWN     = 0x01, // also the mode of plain text
    CONTROL_CONVERTED = 0xFE, // converter with format-specific function lengths
    CONTROL_SEQUENCES = 0xFF, // converter of three-byte sequences
};
// clang-format on

constexpr bool isNegativeControlMode(uint8_t mode) {
    return (mode & 0x80) != 0;
}

enum class ConverterKind : uint8_t {
    None,
    ThreeByteSequences, // WordPerfect 4 and the WordStars
    WordPerfect5,
    MultiMate,
    LotusRecords,
    LeadInPattern, // program codes without a delivered profile
};

struct ProgramCodeRow {
    uint8_t programCode;
    uint8_t controlMode;
    uint8_t leadIn;
    uint8_t initialState;
    ConverterKind converter;
};

// The row of a program code, or nullptr when the code has no converter.
const ProgramCodeRow* findProgramCode(uint8_t programCode);

RETKA_MODULE_NAMESPACE_END
