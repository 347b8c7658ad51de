/*
 * Runs the utility of the current output mode over the selected files, one at a time in display
 * order. Each file's end is recorded in the table, and a skipped file lets the run go on, while a
 * stopped one or Esc ends it.
 */
#include "module/menu/utilities/utility_run.h"

#include "module/files/file_selection.h"
#include "module/search/find_totals.h"

RETKA_MODULE_NAMESPACE_BEGIN

std::string nameWithExtension(const std::string& name, std::string_view extension) {
    // A stored extension may be padded with NULs: "C\0\0" added to MAIN gives MAIN.C.
    const std::string_view stored = extension.substr(0, extension.find('\0'));
    return stored.empty() ? name : name + "." + std::string(stored);
}

#if RETKA_BUILD_LEVEL == 0

namespace {

// Keys typed while a file was in hand: the last one counts, and Esc stops the run.
bool escapeTyped(Console& console) {
    // Overwritten by each key, so Esc followed by another key does not stop the run.
    bool escape = false;
    while (console.keyWaiting()) escape = keyCharacter(console.readKey()) == ASCII_ESC;
    return escape;
}

UtilityEnd runOne(Frame& frame, const UtilityFile& file, bool confirmEach) {
    switch (frame.state.output_mode) {
    case MODE_COMPRESS: return compressFile(frame, file);
    case MODE_EXPAND: return expandFile(frame, file);
    case MODE_COPY: return copyFile(frame, file);
    case MODE_DELETE: return deleteFile(frame, file, confirmEach);
    case MODE_RENAME: return renameFile(frame, file);
    default: return UtilityEnd::Stopped;
    }
}

} // namespace

UtilityRunResult runUtility(Frame& frame, FileTable& table, const std::string& sourceDirectory,
                            const std::string& targetDirectory, bool confirmEach) {
    UtilityRunResult result;
    for (uint16_t index : table.displayOrder) {
        if (!isSelected(table, index)) continue;
        const UtilityFile file{sourceDirectory, table.entries[index], targetDirectory};
        const UtilityEnd end = runOne(frame, file, confirmEach);
        if (end == UtilityEnd::Done) {
            recordFileResult(table, index, FileOutcome::Completed, 0);
            ++result.processed;
        } else {
            recordFileResult(table, index, FileOutcome::NotOpened, 0);
        }
        // The file's result is already recorded here, so Esc does not undo it. After Stopped the
        // waiting keys are left unread.
        if (end == UtilityEnd::Stopped || escapeTyped(frame.console)) {
            result.stopped = true;
            break;
        }
    }
    return result;
}

#endif

RETKA_MODULE_NAMESPACE_END
