// M in the viewer: one utility on the file being viewed, outside the run over the selection.
#include "module/menu/utilities/utility_run.h"

#if RETKA_BUILD_LEVEL == 0

#include "module/files/path_step.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

bool writesTarget(uint8_t utility) {
    return utility == MODE_COMPRESS || utility == MODE_EXPAND || utility == MODE_COPY;
}

// The file's directory entry; the DTA of whoever was using one is given back.
std::optional<DirectoryEntry> entryOf(Frame& frame, const std::string& path) {
    platform::Dos& dos = frame.dos();
    uint8_t* const before = dos.dta();
    std::array<uint8_t, platform::DTA_LENGTH> area{};
    dos.setDta(area.data());
    // INT 21h AH=4Eh, a read-only file included
    const bool found = dos.findFirst(path, platform::ATTR_READ_ONLY) == platform::DOS_OK;
    dos.setDta(before);
    if (!found) return std::nullopt;
    return DirectoryEntry::fromDta(area.data());
}

UtilityEnd runOn(Frame& frame, const UtilityFile& file, uint8_t utility) {
    switch (utility) {
    case MODE_COMPRESS: return compressFile(frame, file);
    case MODE_EXPAND: return expandFile(frame, file);
    case MODE_COPY: return copyFile(frame, file);
    case MODE_DELETE: {
        const std::optional<bool> confirm = askConfirmEachDeletion(frame.console);
        return confirm ? deleteFile(frame, file, *confirm) : UtilityEnd::Stopped;
    }
    case MODE_RENAME: return renameFile(frame, file);
    default: return UtilityEnd::Stopped;
    }
}

} // namespace

void runUtilityOnViewedFile(Frame& frame, const std::string& path, uint8_t utility) {
    const size_t slash = path.rfind('\\');
    const std::optional<DirectoryEntry> entry = entryOf(frame, path);
    if (slash == std::string::npos || !entry) {
        frame.console.beep();
        return;
    }
    const uint8_t function = frame.state.output_mode;
    frame.state.output_mode = utility;
    frame.console.saveRegion(0, 0, 24, 79); // the viewer under it
    if (!writesTarget(utility) || runTargetPathStep(frame).accepted) {
        const UtilityFile file{path.substr(0, slash + 1), *entry, frame.targetPath};
        if (runOn(frame, file, utility) == UtilityEnd::Done) {
            // The directory has changed under the file list: it is read again next time.
            frame.state.selection_state = SELECTION_ASK_PATH;
        }
    }
    frame.console.restoreRegion();
    frame.state.output_mode = function;
}

RETKA_MODULE_NAMESPACE_END

#endif
