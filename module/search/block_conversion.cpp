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

void BlockConversion::convert(std::span<uint8_t> text, uint32_t fileOffset,
                              ConverterState& state) const {
    prepareBlock(format_, state, text, fileOffset);
}

RETKA_MODULE_NAMESPACE_END
