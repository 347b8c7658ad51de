// The pattern that the converters of control mode FEh share: an extended character is written
// as the lead-in byte, the character's number, its character set and the lead-in byte again, and
// becomes the PC character of the same meaning; other bytes follow the format's own rules.
#pragma once

#include "module/build_options.h"
#include "module/search/formats/converter.h"

#include <cstdint>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

// What a format makes of a byte 80h-FFh outside an extended character.
using HighByteRule = uint8_t (*)(uint8_t b);

// The state byte is the format's initial state plus the position in a pending extended
// character (1 to 3); the 16-bit value holds its number once read.
void convertWithLeadIn(const FileType& type, ConverterState& state, std::span<uint8_t> block,
                       HighByteRule highByte);

RETKA_MODULE_NAMESPACE_END
