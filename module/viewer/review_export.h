// The export of a View, Write or Print function as the find review uses it: one target from
// the function's first export to its end, the records written through it, and the header
// that starts an export file chosen from the find review. Write and Print also remember
// here whether each match is still shown before it is written.
#pragma once

#include "module/output/export_records.h"
#include "module/output/targets/export_target.h"
#include "module/viewer/viewer.h"

RETKA_MODULE_NAMESPACE_BEGIN

class ReviewExport {
public:
    ReviewExport(Frame& frame, ExportTarget& target, ExportRecords& records,
                 ExportDialogMemory& dialog, const SearchRequest& request);

    // Marking is offered: every build but the smallest exports to a file or the printer,
    // and every build to the interrupted program when there is one.
    bool offered() const { return HAS_EXPORT || frame_.state.startup_mode != 0; }
    // A target is chosen and still held (a pause drops a disk file, the frame closes it).
    bool defined() const;
    bool toCurrentProgram() const;

    // Before each export: the target chosen when none is (the EXPORT dialog); a disk file
    // started here gets the header first. False: nothing is to be exported.
    bool ready();
    // R and M: the target is closed (a disk file) or let go, and the next export chooses
    // another.
    void drop();

    // A marked block, with its file's name when `path` is given. To the current program the
    // block is handed out at once and the function waits for the next call: `finalCode` 2
    // asks the user to resume, 15 resumes at once. Not done: the target gave up, and is
    // dropped.
    Outcome writeMarkedText(FileScan& scan, const LineCodes& codes, const TextSpan& span,
                            std::string_view path, uint16_t finalCode);

    ExportRecords& records() { return records_; }
    ExportTarget& target() { return target_; }

    // Write and Print: each find shown before it is written, until F resumes the function.
    bool viewEachMatch = false;

private:
    Frame& frame_;
    ExportTarget& target_;
    ExportRecords& records_;
    ExportDialogMemory& dialog_;
    const SearchRequest& request_;
};

RETKA_MODULE_NAMESPACE_END
