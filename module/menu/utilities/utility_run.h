// The file-management utilities over the selected files: comPress, Expand, Copy, Delete and
// Rename, in display order, each file's outcome marked in the file table for the summary.
#pragma once

#include "module/files/file_table.h"
#include "module/frame/frame.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// What one file came to: done (marked as processed), skip (the run goes on) or stop.
enum class UtilityEnd : uint8_t { Done, Skipped, Stopped };

// One source file and where its target goes.
struct UtilityFile {
    std::string sourceDirectory; // "X:\DIR\"
    DirectoryEntry entry;
    std::string targetDirectory; // comPress, Expand, Copy
    bool removableTarget = false;
};

UtilityEnd compressFile(Frame& frame, const UtilityFile& file);
UtilityEnd expandFile(Frame& frame, const UtilityFile& file);
UtilityEnd copyFile(Frame& frame, const UtilityFile& file);
// Delete asks for each file only when confirmation is on.
UtilityEnd deleteFile(Frame& frame, const UtilityFile& file, bool confirmEach);
UtilityEnd renameFile(Frame& frame, const UtilityFile& file);

// Delete: "Confirm each deletion (Y/N)? Y" before the run; nothing when Esc.
std::optional<bool> askConfirmEachDeletion(Console& console);

struct UtilityRunResult {
    bool stopped = false;
    uint16_t processed = 0;
};

// The run of the output mode's utility over the table's selected entries in display order.
// Esc between files stops it; the file in hand is finished first.
UtilityRunResult runUtility(Frame& frame, FileTable& table, const std::string& sourceDirectory,
                            const std::string& targetDirectory, bool confirmEach = true);

// M in the viewer: the utility chosen in the file-management box run on the file being
// viewed ("X:\DIR\NAME.EXT"), with the target drive\path first where it writes one. The
// viewed screen is given back afterwards.
void runUtilityOnViewedFile(Frame& frame, const std::string& path, uint8_t utility);

// The host name of a file as its target: the name part, a dot and the extension; an empty
// extension leaves the bare dot out.
std::string nameWithExtension(const std::string& name, std::string_view extension);

RETKA_MODULE_NAMESPACE_END
