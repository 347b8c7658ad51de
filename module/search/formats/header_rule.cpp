#include "module/search/formats/header_rule.h"

#include "module/search/formats/program_codes.h"

#include <algorithm>
#include <array>
#include <cstring>

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

constexpr uint16_t word(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}
constexpr uint32_t doubleWord(const uint8_t* bytes) {
    return word(bytes) | (static_cast<uint32_t>(word(bytes + 2)) << 16);
}

constexpr HeaderRule noText() {
    return {HeaderOutcome::NoText, 0, 0, 0};
}
constexpr HeaderRule plainText(uint32_t fileSize) {
    return {HeaderOutcome::PlainText, 0, fileSize, 0};
}
constexpr HeaderRule text(uint32_t start, uint32_t end, uint16_t recordLength = 0) {
    if (start >= end) return noText();
    return {HeaderOutcome::Text, start, end, recordLength};
}

// Reads exactly into.size() bytes: false when the file is shorter or the read failed; a failed
// read is told apart through failed.
bool readExactly(HeaderReader& reader, uint32_t offset, std::span<uint8_t> into, bool& failed) {
    int32_t count = reader.readAt(offset, into);
    failed = count < 0;
    return count == static_cast<int32_t>(into.size());
}

// dBase III: the header length at offset 8 (the text starts after the first record's deletion
// mark) and the record length at offset 10.
HeaderRule dbaseHeader(uint32_t fileSize, HeaderReader& reader) {
    std::array<uint8_t, 12> header{};
    bool failed = false;
    if (!readExactly(reader, 0, header, failed)) return noText();
    return text(word(&header[8]) + 1u, fileSize, word(&header[10]));
}

// Word: a file with the signature ends its text at the 32-bit offset at 14 when that lies in the
// file; the header is the profile's.
HeaderRule wordHeader(uint16_t headerLength, uint32_t fileSize, HeaderReader& reader) {
    std::array<uint8_t, 18> header{};
    bool failed = false;
    if (!readExactly(reader, 0, header, failed)) return failed ? noText() : plainText(fileSize);
    if (word(&header[0]) != 0xBE31 || word(&header[4]) != 0xAB00) return plainText(fileSize);
    uint32_t end = doubleWord(&header[14]);
    return text(headerLength, end < fileSize ? end : fileSize);
}

// WordPerfect 5: "\xFFWPC", the document area offset at 4, product 1 and file type 0Ah at 8.
HeaderRule wordPerfect5Header(uint32_t fileSize, HeaderReader& reader) {
    std::array<uint8_t, 10> header{};
    bool failed = false;
    if (!readExactly(reader, 0, header, failed)) return failed ? noText() : plainText(fileSize);
    constexpr std::array<uint8_t, 4> SIGNATURE = {0xFF, 0x57, 0x50, 0x43};
    if (!std::equal(SIGNATURE.begin(), SIGNATURE.end(), header.begin()) || header[8] != 0x01 ||
        header[9] != 0x0A) {
        return plainText(fileSize);
    }
    return text(word(&header[4]), fileSize);
}

// The record types of 1-2-3 and Symphony that hold text; the first of them starts the text.
constexpr bool isTextRecord(uint8_t tag) {
    return (tag >= 0x0C && tag <= 0x10) || tag == 0x25 || tag == 0x26 || tag == 0x33 ||
           (tag >= 0x3D && tag <= 0x41) || (tag >= 0x46 && tag <= 0x48);
}

// 1-2-3 and Symphony: after the beginning-of-file record, records (a 16-bit type, a 16-bit length,
// the data) are passed over until one of a text type; its text starts at its length field.
HeaderRule lotusHeader(uint32_t fileSize, HeaderReader& reader) {
    std::array<uint8_t, 6> beginning{};
    bool failed = false;
    if (!readExactly(reader, 0, beginning, failed)) return failed ? noText() : plainText(fileSize);
    if (word(&beginning[0]) != 0x0000 || word(&beginning[2]) != 0x0002) return plainText(fileSize);
    uint32_t offset = 6;
    while (offset < fileSize) {
        std::array<uint8_t, 4> record{};
        if (!readExactly(reader, offset, record, failed)) return noText();
        if (isTextRecord(record[0])) return text(offset + 2, fileSize);
        offset += 4u + word(&record[2]);
    }
    return noText();
}

} // namespace

int32_t MemoryHeaderReader::readAt(uint32_t offset, std::span<uint8_t> into) {
    if (offset >= file_.size()) return 0;
    size_t count = std::min(into.size(), file_.size() - offset);
    std::memcpy(into.data(), file_.data() + offset, count);
    return static_cast<int32_t>(count);
}

HeaderRule applyHeaderRule(uint8_t programCode, uint16_t profileHeaderLength, uint32_t fileSize,
                           HeaderReader& reader) {
    switch (programCode) {
    case PROGRAM_DBASE: return dbaseHeader(fileSize, reader);
    case PROGRAM_WORD: return wordHeader(profileHeaderLength, fileSize, reader);
    case PROGRAM_WORDPERFECT_5: return wordPerfect5Header(fileSize, reader);
    case PROGRAM_LOTUS: return lotusHeader(fileSize, reader);
    default: return text(profileHeaderLength, fileSize);
    }
}

RETKA_MODULE_NAMESPACE_END
