/*
 * Chooses between the profile's line codes and plain text, so that the paragraph test matches how
 * the scan read the file.
 */
#include "module/output/output_line_codes.h"

RETKA_MODULE_NAMESPACE_BEGIN

LineCodes lineCodesForOutput(std::string_view fileName, const FileReading& reading, bool compressed,
                             const FileConventions& conventions) {
    if (reading.profile == nullptr || !profileAppliesTo(fileName, *reading.profile)) {
        return plainTextLineCodes();
    }
    const FileType type = profileFileType(*reading.profile, compressed);
    LineCodes codes = setUpLineCodes(*reading.profile, type.sentinel);
    // All three settings have to agree; one difference means the scan did not follow the profile,
    // and its codes would misjudge the line ends.
    const bool readByProfile = conventions.sentinel == type.sentinel &&
                               conventions.controlMode == type.controlMode &&
                               conventions.lineEndRule == codes.lineEndSetting;
    return readByProfile ? codes : plainTextLineCodes();
}

RETKA_MODULE_NAMESPACE_END
