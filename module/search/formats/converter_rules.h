// What every converter does with the bytes that are not its format's own.
#pragma once

#include "module/build_options.h"
#include "module/search/formats/converter.h"

#include <cstdint>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint8_t IGNORABLE = 0x00;
inline constexpr uint8_t TAB = 0x09;
inline constexpr uint8_t LF = 0x0A;
inline constexpr uint8_t CR = 0x0D;
inline constexpr uint8_t BLANK = 0x20;

// A byte below 20h: CR, LF and the sentinel value stay, TAB becomes a blank, any other is a
// function code.
constexpr uint8_t convertControlByte(uint8_t b, uint8_t sentinel) {
    if (b == CR || b == LF || b == sentinel) return b;
    if (b == TAB) return BLANK;
    return IGNORABLE;
}

// The converters, one per kind (the parameters come from the file type).
void convertThreeByteSequences(const FileType& type, ConverterState& state,
                               std::span<uint8_t> block);
void convertWordPerfect5(const FileType& type, ConverterState& state, std::span<uint8_t> block);
void convertMultiMate(const FileType& type, ConverterState& state, std::span<uint8_t> block);
void convertLotusRecords(const FileType& type, ConverterState& state, std::span<uint8_t> block);
void convertLeadInPattern(const FileType& type, ConverterState& state, std::span<uint8_t> block);

RETKA_MODULE_NAMESPACE_END
