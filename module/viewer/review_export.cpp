#include "module/viewer/review_export.h"

RETKA_MODULE_NAMESPACE_BEGIN

ReviewExport::ReviewExport(Frame& frame, ExportTarget& target, ExportRecords& records,
                           ExportDialogMemory& dialog, const SearchRequest& request)
    : frame_(frame), target_(target), records_(records), dialog_(dialog), request_(request) {}

bool ReviewExport::defined() const {
    return frame_.state.export_target != TARGET_NONE;
}

bool ReviewExport::toCurrentProgram() const {
    return frame_.state.export_target == TARGET_CURRENT_PROGRAM;
}

bool ReviewExport::ready() {
    const uint32_t opened = target_.openings();
    if (!target_.ready(dialog_).done) return false;
    if (target_.openings() == opened || target_.target() != TARGET_DISK_FILE) return true;
    // An export file begins with the search it holds the text of.
    if (records_.writeHeader(request_).done) return true;
    drop();
    return false;
}

void ReviewExport::drop() {
    target_.close();
}

Outcome ReviewExport::writeMarkedText(FileScan& scan, const LineCodes& codes, const TextSpan& span,
                                      std::string_view path, uint16_t finalCode) {
    target_.program().finalCode = finalCode;
    const Outcome written = records_.writeMarkedText(scan, codes, span.first, span.last, path);
    // Whatever stopped the block, what it gathered goes out: a disk file keeps it, the
    // interrupted program types it.
    const Outcome finished = records_.finish();
    if (written.done && finished.done) return OUTCOME_DONE;
    drop();
    return written.done ? finished : written;
}

RETKA_MODULE_NAMESPACE_END
