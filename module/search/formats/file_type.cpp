/*
 * Derives a file's reading rules from its name and the source program's profile. profileAppliesTo
 * chooses between the two builders: plainTextFileType, which needs only the assumed character
 * type, and profileFileType, which combines disk format, control mode and the program-code table.
 */
#include "module/search/formats/file_type.h"

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

constexpr char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool endsWithExtension(std::string_view name, std::string_view extension) {
    // The extra character is the dot, so tail[0] exists even for an empty extension. With "DOC",
    // the name "A.DOCX" gives the tail "DOCX", which has no dot in front and fails.
    if (name.size() < extension.size() + 1) return false;
    std::string_view tail = name.substr(name.size() - extension.size() - 1);
    if (tail[0] != '.') return false;
    for (size_t i = 0; i < extension.size(); ++i) {
        if (extension[i] != '?' && upper(extension[i]) != upper(tail[i + 1])) return false;
    }
    return true;
}

// The formats of the program-code table use 0Bh, so that their soft returns can become it;
// 1-2-3 and Symphony, and WordPerfect 4 on ASCII-7 disks, keep the soft return 8Dh. Other codes
// get 0Bh unless their disk is ASCII-7.
uint8_t convertedFormatSentinel(uint8_t programCode, bool ascii7Disk) {
    if (findProgramCode(programCode) == nullptr) {
        return ascii7Disk ? SENTINEL_SOFT_RETURN : SENTINEL_VERTICAL_TAB;
    }
    if (programCode == PROGRAM_LOTUS) return SENTINEL_SOFT_RETURN;
    if (ascii7Disk && programCode == PROGRAM_WORDPERFECT) return SENTINEL_SOFT_RETURN;
    return SENTINEL_VERTICAL_TAB;
}

} // namespace

bool profileAppliesTo(std::string_view fileName, const CurrentProfile& profile) {
    // Tested before the empty extension, which would otherwise accept export files too.
    if (endsWithExtension(fileName, "QVD")) return false;
    if (profile.extension.empty()) return true;
    return endsWithExtension(fileName, profile.extension);
}

FileType plainTextFileType(CharacterType alternate) {
    FileType type;
    type.stripBit7 = alternate == CharacterType::Ascii7;
    // Follows the stripping, which leaves 8Dh as the one byte with bit 7 set.
    type.sentinel = type.stripBit7 ? SENTINEL_SOFT_RETURN : SENTINEL_VERTICAL_TAB;
    return type;
}

FileType profileFileType(const CurrentProfile& profile, bool compressed) {
    FileType type;
    type.usesProfile = true;
    type.programCode = profile.programCode;
    type.ebcdic = profile.diskFormat == DISK_EBCDIC && !compressed;
    const bool ascii7Disk = profile.diskFormat == DISK_ASCII_7;
    type.controlMode = profile.displayControl;
    // Holds for every control mode but CONTROL_SHOWN; those modes also get no converter.
    type.sentinel = SENTINEL_SOFT_RETURN;
    if (profile.displayControl == CONTROL_SHOWN) {
        type.sentinel = convertedFormatSentinel(profile.programCode, ascii7Disk);
        // A code without a row keeps the profile's control mode and ConverterKind::None.
        if (const ProgramCodeRow* row = findProgramCode(profile.programCode)) {
            type.controlMode = row->controlMode;
            type.converter = row->converter;
            type.leadIn = row->leadIn;
            type.initialState = row->initialState;
        }
    }
    // Must come after the table lookup, since the row may have replaced the control mode. With a
    // negative mode bit 7 survives, and prepareBlock runs the converter instead of stripping.
    type.stripBit7 = ascii7Disk && !isNegativeControlMode(type.controlMode);
    return type;
}

RETKA_MODULE_NAMESPACE_END
