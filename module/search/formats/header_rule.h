// Where the text of a document file starts (and, for Word, ends): the header that the search
// skips, by the program code of the source program's profile.
#pragma once

#include "module/build_options.h"

#include <cstdint>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

// Reads the file's bytes for the header rule; the file scan reads them through DOS.
class HeaderReader {
public:
    virtual ~HeaderReader() = default;
    // Reads up to into.size() bytes at the file offset: the count read (short at the end of the
    // file), or -1 when the read failed.
    virtual int32_t readAt(uint32_t offset, std::span<uint8_t> into) = 0;
};

// A file held in memory.
class MemoryHeaderReader final : public HeaderReader {
public:
    explicit MemoryHeaderReader(std::span<const uint8_t> file) : file_(file) {}
    int32_t readAt(uint32_t offset, std::span<uint8_t> into) override;

private:
    std::span<const uint8_t> file_;
};

enum class HeaderOutcome : uint8_t {
    Text,      // the text runs from textStart to textEnd
    PlainText, // the format's signature did not match: read the file as plain text
    NoText,    // the header could not be read or leaves no text
};

struct HeaderRule {
    HeaderOutcome outcome = HeaderOutcome::Text;
    uint32_t textStart = 0;
    uint32_t textEnd = 0;      // the file size, or the end that the header gives
    uint16_t recordLength = 0; // dBase: every record reads as one line

    friend constexpr bool operator==(const HeaderRule&, const HeaderRule&) = default;
};

HeaderRule applyHeaderRule(uint8_t programCode, uint16_t profileHeaderLength, uint32_t fileSize,
                           HeaderReader& reader);

RETKA_MODULE_NAMESPACE_END
