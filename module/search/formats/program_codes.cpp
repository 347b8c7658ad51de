/*
 * Looks up the converter settings of a program code in a constant table. The returned pointer
 * leads into that table, so callers neither own nor free it. Codes without a row, such as
 * PROGRAM_WORD and PROGRAM_DBASE, give nullptr, which callers must check for.
 */
#include "module/search/formats/program_codes.h"

#include <array>

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

using enum ConverterKind;

// Program code, control mode, lead-in byte, initial converter state, converter.
// clang-format off
constexpr std::array<ProgramCodeRow, 11> PROGRAM_CODES = {{
    {PROGRAM_WORDPERFECT,   CONTROL_SEQUENCES, 0xE1, 0x00, ThreeByteSequences},
    {PROGRAM_WORDPERFECT_5, CONTROL_CONVERTED, 0xC0, 0x00, WordPerfect5},
    {PROGRAM_WORDSTAR_4,    CONTROL_SEQUENCES, 0x1B, 0x00, ThreeByteSequences},
    {PROGRAM_WORDSTAR,      CONTROL_SEQUENCES, 0x1B, 0x00, ThreeByteSequences},
    {PROGRAM_WORDSTAR_5,    CONTROL_SEQUENCES, 0x1B, 0x00, ThreeByteSequences},
    {0x1A,                  CONTROL_CONVERTED, 0x88, 0x14, LeadInPattern},
    {0x18,                  CONTROL_CONVERTED, 0xC0, 0x14, LeadInPattern},
    {PROGRAM_MULTIMATE,     CONTROL_CONVERTED, 0xFF, 0x00, MultiMate},
    {0x1C,                  CONTROL_CONVERTED, 0x14, 0x00, LeadInPattern},
    {0x1D,                  CONTROL_CONVERTED, 0x5C, 0x00, LeadInPattern},
    {PROGRAM_LOTUS,         CONTROL_CONVERTED, 0x00, 0x24, LotusRecords},
}};
// clang-format on

} // namespace

const ProgramCodeRow* findProgramCode(uint8_t programCode) {
    // The first match wins. The codes in the table are all different, so row order has no effect;
    // a second row for a code would never be reached.
    for (const ProgramCodeRow& row : PROGRAM_CODES) {
        if (row.programCode == programCode) return &row;
    }
    return nullptr;
}

RETKA_MODULE_NAMESPACE_END
