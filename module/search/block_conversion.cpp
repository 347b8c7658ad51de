#include "module/search/block_conversion.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
FileFormat plainTextFormat(CharacterType alternate, uint32_t fileSize) {
    return {plainTextFileType(alternate), HeaderRule{HeaderOutcome::Text, 0, fileSize, 0},
            plainTextLineCodes()};
}
} // namespace

void BlockConversion::expect(std::string_view fileName, bool compressed) {
    const CurrentProfile* profile = reading_.profile;
    format_ = plainTextFormat(reading_.alternate, 0);
    utf8_ = Utf8Reading::NotPlain;
    if (profile != nullptr && profileAppliesTo(fileName, *profile)) {
        format_.type = profileFileType(*profile, compressed);
    }
}

HeaderRule BlockConversion::decide(std::string_view fileName, uint32_t fileSize, bool compressed,
                                   HeaderReader& reader) {
    format_ = reading_.profile == nullptr
                  ? plainTextFormat(reading_.alternate, fileSize)
                  : decideFileFormat(fileName, fileSize, *reading_.profile, reading_.alternate,
                                     compressed, reader);
    if (format_.header.textStart >= format_.header.textEnd) {
        format_.header.outcome = HeaderOutcome::NoText;
    }
    // Only a file read as it is on disk, with all eight bits, may be UTF-8 text: none whose
    // profile converts it, skips a header, or translates it from EBCDIC.
    const FileType& type = format_.type;
    const bool plain = type.converter == ConverterKind::None && !type.ebcdic && !type.stripBit7 &&
                       !isNegativeControlMode(type.controlMode) && format_.header.textStart == 0;
    utf8_ = plain && !compressed ? Utf8Reading::Undecided : Utf8Reading::NotPlain;
    return format_.header;
}

FileConventions BlockConversion::conventions() const {
    return {format_.type.sentinel, format_.type.controlMode, format_.lineCodes.lineEndSetting};
}

TableColumns BlockConversion::columns() const {
    const FileType& type = format_.type;
    if (type.converter == ConverterKind::None || !isNegativeControlMode(type.controlMode)) {
        return TableColumns::LineBreaks;
    }
    return type.controlMode == CONTROL_CONVERTED ? TableColumns::WithStateWord
                                                 : TableColumns::WithState;
}

void BlockConversion::takeUtf8Verdict(bool isUtf8) {
    utf8_ = isUtf8 ? Utf8Reading::Yes : Utf8Reading::No;
    // The filler bytes are hidden from the viewer and the export as a converter's are.
    if (isUtf8) format_.type.controlMode = CONTROL_CONVERTED;
}

void BlockConversion::convert(std::span<uint8_t> text, uint32_t fileOffset,
                              ConverterState& state) const {
    if (utf8_ != Utf8Reading::Yes) return prepareBlock(format_, state, text, fileOffset);
    convertUtf8Block(state, text);
    // A profile that reads the file as it is may still turn its line codes into line ends.
    if (format_.type.usesProfile) translateBlock(format_.lineCodes, text, fileOffset);
}

RETKA_MODULE_NAMESPACE_END
