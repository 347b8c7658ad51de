// The 50-byte target program profile: how Retka recognises a word processor's insert mode, the
// keys that switch it, and the layout of its document files. The record is kept as its bytes so
// that it copies into the settings block and QV.USR exactly; the accessors name the fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/little_endian.h"
#include "settings/settings_block.h"

namespace retka::settings {

// Field offsets within the record.
constexpr size_t PROFILE_NAME = 0; // 14 characters padded with spaces, NUL at 14
constexpr size_t PROFILE_NAME_LENGTH = 14;
constexpr size_t PROFILE_FLAGS = 15;
constexpr size_t PROFILE_PROGRAM_CODE = 16;
constexpr size_t PROFILE_PIPING_DELAY = 17;
constexpr size_t PROFILE_SCAN_ROW = 18;    // screen row - 1
constexpr size_t PROFILE_SCAN_COLUMN = 19; // screen column - 1, or SCAN_COLUMN_CURSOR_SHAPE
constexpr size_t PROFILE_SCAN_TEXT = 20;   // up to 6 characters, NUL-padded
constexpr size_t PROFILE_SCAN_TEXT_LENGTH = 6;
constexpr size_t PROFILE_SCAN_TEXT_END = 26; // always 0
constexpr size_t PROFILE_HEADER_LENGTH = 27; // 16 bits
constexpr size_t PROFILE_LINE_END_COUNT = 29;
constexpr size_t PROFILE_LINE_END_CODES = 30;
constexpr size_t PROFILE_LINE_END_CODES_MAX = 2;
constexpr size_t PROFILE_PARAGRAPH_END_COUNT = 32;
constexpr size_t PROFILE_PARAGRAPH_END_CODES = 33;
constexpr size_t PROFILE_PARAGRAPH_END_CODES_MAX = 4;
constexpr size_t PROFILE_DISK_FORMAT = 37;
constexpr size_t PROFILE_CONTROL_CHARS = 38; // 1 = all characters of the text are displayed
constexpr size_t PROFILE_EXTENSION = 39;     // up to 3 characters, NUL-padded
constexpr size_t PROFILE_EXTENSION_LENGTH = 3;
constexpr size_t PROFILE_INSERT_ON_KEYS = 42;  // two 16-bit key codes, second 0 if unused
constexpr size_t PROFILE_INSERT_OFF_KEYS = 46; // two 16-bit key codes
static_assert(PROFILE_INSERT_OFF_KEYS + 4 == PROFILE_SIZE);

// Flag bits (offset 15).
constexpr uint8_t PROFILE_FLAG_ALWAYS_INSERT = 0x01; // with PROFILE_FLAG_FIXED_MODE
constexpr uint8_t PROFILE_FLAG_FIXED_MODE = 0x02;
constexpr uint8_t PROFILE_FLAG_DETECT_MODE = 0x04; // Read Screen Text or Use Cursor Shape
constexpr uint8_t PROFILE_FLAG_CARRIED_3 = 0x08;   // the resident program's; never edited
constexpr uint8_t PROFILE_FLAG_SAVED = 0x10;       // set on every save from the editor
constexpr uint8_t PROFILE_FLAG_HIGH_RESOLUTION = 0x20;
constexpr uint8_t PROFILE_FLAG_POSITIVE_MEANS_INSERT = 0x40;
constexpr uint8_t PROFILE_FLAG_BIOS_CURSOR = 0x80; // clear: hardware cursor

// The column byte that marks Use Cursor Shape.
constexpr uint8_t SCAN_COLUMN_CURSOR_SHAPE = 0xFF;

enum class DiskFormat : uint8_t {
    Ascii8 = 0, // usual
    Ascii7 = 1, // bit 7 of every character is stripped
    Ebcdic = 2,
};

// Ins/Ovtype Mode, in the order the editor offers them.
enum class InsMode : uint8_t {
    ReadScreenText,
    UseCursorShape,
    AlwaysInsert,
    AlwaysOvertype,
};

// A pair of key codes; the second is 0 when one keystroke suffices.
struct KeyPair {
    uint16_t first = 0;
    uint16_t second = 0;
    friend constexpr bool operator==(const KeyPair&, const KeyPair&) = default;
};

struct Profile {
    std::array<uint8_t, PROFILE_SIZE> bytes{};

    friend constexpr bool operator==(const Profile&, const Profile&) = default;

    constexpr uint8_t byte(size_t offset) const { return bytes[offset]; }
    constexpr void setByte(size_t offset, uint8_t value) { bytes[offset] = value; }
    constexpr uint16_t word(size_t offset) const { return readWord(bytes, offset); }
    constexpr void setWord(size_t offset, uint16_t value) { writeWord(bytes, offset, value); }

    // The name with its padding, 14 characters.
    std::string name() const { return text(PROFILE_NAME, PROFILE_NAME_LENGTH); }
    constexpr void setName(std::string_view name) {
        for (size_t i = 0; i < PROFILE_NAME_LENGTH; ++i)
            bytes[PROFILE_NAME + i] = i < name.size() ? static_cast<uint8_t>(name[i]) : ' ';
        bytes[PROFILE_NAME + PROFILE_NAME_LENGTH] = 0;
    }

    constexpr uint8_t flags() const { return bytes[PROFILE_FLAGS]; }
    constexpr void setFlags(uint8_t flags) { bytes[PROFILE_FLAGS] = flags; }
    constexpr uint8_t programCode() const { return bytes[PROFILE_PROGRAM_CODE]; }
    constexpr uint8_t pipingDelay() const { return bytes[PROFILE_PIPING_DELAY]; }
    constexpr void setPipingDelay(uint8_t delay) { bytes[PROFILE_PIPING_DELAY] = delay; }
    constexpr uint8_t scanRow() const { return bytes[PROFILE_SCAN_ROW]; }
    constexpr void setScanRow(uint8_t row) { bytes[PROFILE_SCAN_ROW] = row; }
    constexpr uint8_t scanColumn() const { return bytes[PROFILE_SCAN_COLUMN]; }
    constexpr void setScanColumn(uint8_t column) { bytes[PROFILE_SCAN_COLUMN] = column; }

    // The text up to the first NUL.
    std::string scanText() const { return text(PROFILE_SCAN_TEXT, PROFILE_SCAN_TEXT_LENGTH); }
    constexpr void setScanText(std::string_view text) {
        setPadded(PROFILE_SCAN_TEXT, PROFILE_SCAN_TEXT_LENGTH, text);
        bytes[PROFILE_SCAN_TEXT_END] = 0;
    }

    constexpr uint16_t headerLength() const { return word(PROFILE_HEADER_LENGTH); }
    constexpr void setHeaderLength(uint16_t length) { setWord(PROFILE_HEADER_LENGTH, length); }

    // The codes below the count; a count beyond the field is cut to the field.
    std::span<const uint8_t> lineEndCodes() const {
        return codes(PROFILE_LINE_END_COUNT, PROFILE_LINE_END_CODES, PROFILE_LINE_END_CODES_MAX);
    }
    std::span<const uint8_t> paragraphEndCodes() const {
        return codes(PROFILE_PARAGRAPH_END_COUNT, PROFILE_PARAGRAPH_END_CODES,
                     PROFILE_PARAGRAPH_END_CODES_MAX);
    }
    // Stores the count and the codes; unused positions become 0.
    constexpr void setLineEndCodes(std::span<const uint8_t> codes) {
        setCodes(PROFILE_LINE_END_COUNT, PROFILE_LINE_END_CODES, PROFILE_LINE_END_CODES_MAX, codes);
    }
    constexpr void setParagraphEndCodes(std::span<const uint8_t> codes) {
        setCodes(PROFILE_PARAGRAPH_END_COUNT, PROFILE_PARAGRAPH_END_CODES,
                 PROFILE_PARAGRAPH_END_CODES_MAX, codes);
    }

    constexpr DiskFormat diskFormat() const { return DiskFormat{bytes[PROFILE_DISK_FORMAT]}; }
    constexpr void setDiskFormat(DiskFormat format) {
        bytes[PROFILE_DISK_FORMAT] = static_cast<uint8_t>(format);
    }
    constexpr bool displayControlChars() const { return bytes[PROFILE_CONTROL_CHARS] != 0; }
    constexpr void setDisplayControlChars(bool on) { bytes[PROFILE_CONTROL_CHARS] = on ? 1 : 0; }

    // The extension up to the first NUL, as stored.
    std::string extension() const { return text(PROFILE_EXTENSION, PROFILE_EXTENSION_LENGTH); }
    // Stored in upper case, NUL-padded.
    constexpr void setExtension(std::string_view extension) {
        setPadded(PROFILE_EXTENSION, PROFILE_EXTENSION_LENGTH, extension);
        for (size_t i = 0; i < PROFILE_EXTENSION_LENGTH; ++i) {
            uint8_t& c = bytes[PROFILE_EXTENSION + i];
            if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
        }
    }

    constexpr KeyPair insertOnKeys() const { return keys(PROFILE_INSERT_ON_KEYS); }
    constexpr void setInsertOnKeys(KeyPair keys) { setKeys(PROFILE_INSERT_ON_KEYS, keys); }
    constexpr KeyPair insertOffKeys() const { return keys(PROFILE_INSERT_OFF_KEYS); }
    constexpr void setInsertOffKeys(KeyPair keys) { setKeys(PROFILE_INSERT_OFF_KEYS, keys); }

private:
    std::string text(size_t offset, size_t length) const;
    std::span<const uint8_t> codes(size_t countOffset, size_t codesOffset, size_t max) const;

    constexpr void setPadded(size_t offset, size_t length, std::string_view text) {
        for (size_t i = 0; i < length; ++i)
            bytes[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
    }
    constexpr void setCodes(size_t countOffset, size_t codesOffset, size_t max,
                            std::span<const uint8_t> codes) {
        size_t count = codes.size() < max ? codes.size() : max;
        bytes[countOffset] = static_cast<uint8_t>(count);
        for (size_t i = 0; i < max; ++i) bytes[codesOffset + i] = i < count ? codes[i] : 0;
    }
    constexpr KeyPair keys(size_t offset) const { return KeyPair{word(offset), word(offset + 2)}; }
    constexpr void setKeys(size_t offset, KeyPair keys) {
        setWord(offset, keys.first);
        setWord(offset + 2, keys.second);
    }
};
static_assert(sizeof(Profile) == PROFILE_SIZE);

// Ins/Ovtype Mode from the flag bits and the column byte.
InsMode decodeInsMode(const Profile& profile);

// Stores a mode. positiveMeansInsert is "Match Means" / "Normal DOS Cursor Means" and counts only
// for the two looking modes; screenColumn (1-80) is stored as one less except under Use Cursor
// Shape.
void encodeInsMode(Profile& profile, InsMode mode, bool positiveMeansInsert, uint8_t screenColumn);

} // namespace retka::settings
