// Little-endian fields inside byte records, as the 8086 stores words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace retka::settings {

constexpr uint16_t readWord(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

constexpr void writeWord(std::span<uint8_t> bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace retka::settings
