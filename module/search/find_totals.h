// Finds per file and in all: how far each file of a run was searched, its hit count, and
// whether any file ended with finds. Finds themselves are not kept; they go to the viewer or
// the export as they are made.
#pragma once

#include "module/files/file_table.h"

#include <cstdint>
#include <span>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

// How the search of one file ended, as the file loop saw it.
enum class FileOutcome : uint8_t {
    Completed, // read to the end
    LeftEarly, // left with the next-file key, or the run stopped with Esc
    NotOpened, // the open failed: the file stays unsearched
};

// Called after each file of a run: marks the entry's status and keeps its count.
void recordFileResult(FileTable& table, size_t entry, FileOutcome outcome, uint16_t count);

// Before a run: no counts and no finds yet. The marks of the last run stay until the
// summary is left.
void clearFindCounts(FileTable& table);

// Leaving the summary with Esc, R or B: every file unsearched and without finds again, the
// selection kept. After R the REPEAT dialog still reads the counts, so the flow clears once
// the dialog is through.
void clearSearchResults(FileTable& table);

// The files the summary lists: those whose status word is not 0, in list order.
bool listedInSummary(const FileTable& table, size_t entry);
// The sum of the counts of the listed files that were searched at all.
uint32_t totalFinds(const FileTable& table);

// A file as the summary lists it, kept when the table is filled again during the same run.
struct SummaryFile {
    DirectoryEntry entry;
    uint16_t status = 0; // the status word: its high byte says how far the file was searched
    uint16_t finds = 0;
};
// Adds the table's listed files, in list order.
void appendSummaryFiles(const FileTable& table, std::vector<SummaryFile>& files);
// As totalFinds, over such files.
uint32_t totalFinds(std::span<const SummaryFile> files);

RETKA_MODULE_NAMESPACE_END
