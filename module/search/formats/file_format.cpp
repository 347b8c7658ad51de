/*
 * Settles once per file how it is read, then turns each of its blocks into text by that decision.
 * The type, header rule and line codes from decideFileFormat go into prepareBlock unchanged; only
 * the converter state moves on from block to block.
 */
#include "module/search/formats/file_format.h"

#include "module/search/formats/ascii7.h"
#include "module/search/formats/ebcdic.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

FileFormat plainText(uint32_t fileSize, CharacterType alternate) {
    return {plainTextFileType(alternate), HeaderRule{HeaderOutcome::Text, 0, fileSize, 0},
            plainTextLineCodes()};
}

} // namespace

FileFormat decideFileFormat(std::string_view fileName, uint32_t fileSize,
                            const CurrentProfile& profile, CharacterType alternate, bool compressed,
                            HeaderReader& reader) {
    if (!profileAppliesTo(fileName, profile)) return plainText(fileSize, alternate);
    FileFormat format;
    format.type = profileFileType(profile, compressed);
    format.header = applyHeaderRule(profile.programCode, profile.headerLength, fileSize, reader);
    // Drops the whole profile, EBCDIC translation and converter included, not just the header.
    if (format.header.outcome == HeaderOutcome::PlainText) return plainText(fileSize, alternate);
    format.lineCodes = setUpLineCodes(profile, format.type.sentinel);
    useFixedLengthRecords(format.lineCodes, format.header.textStart, format.header.recordLength);
    return format;
}

void prepareBlock(const FileFormat& format, ConverterState& state, std::span<uint8_t> block,
                  uint32_t fileOffset) {
    if (format.type.ebcdic) translateEbcdic(block);
    // The header may cover part of a block or all of it: with textStart 700, a 512-byte block at
    // offset 0 is all header, and the next, at 512, has 188 header bytes. The minimum keeps
    // subspan inside the block.
    const uint32_t headerPart = fileOffset < format.header.textStart
                                    ? std::min<uint32_t>(format.header.textStart - fileOffset,
                                                         static_cast<uint32_t>(block.size()))
                                    : 0;
    std::span<uint8_t> text = block.subspan(headerPart);
    if (format.type.stripBit7) {
        stripBit7(text);
    } else {
        convertBlock(format.type, state, text);
    }
    // Takes the offset of the text's first byte, not the block's.
    if (format.type.usesProfile) translateBlock(format.lineCodes, text, fileOffset + headerPart);
}

RETKA_MODULE_NAMESPACE_END
