// The export text: the header that repeats the search request, one record per find (its file,
// its line numbers and, unless an index was asked for, the text around it), and marked text
// from the find review; all of it through the chosen target.
#pragma once

#include "module/output/export_options.h"
#include "module/output/export_writer.h"
#include "module/search/search_request.h"

#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

class ExportRecords {
public:
    ExportRecords(ExportWriter& writer, const ExportOptions& options)
        : writer_(writer), options_(options) {}

    // Once, at the start of an Export Results run or of an export file from the find review.
    Outcome writeHeader(const SearchRequest& request);

    // The search moves to a new file: its first find opens an index with a blank line.
    void startFile() { firstFind_ = true; }

    // One find of the current file, whose full path and name are given. Not done with
    // REASON_SKIP: the file is to be skipped (the delimiter question's choice, or the text
    // could not be read); REASON_STOP: the export stops. The scan is left at the find's
    // block with its NEARBY window in place.
    Outcome writeFind(FileScan& scan, const LineCodes& codes, std::string_view path,
                      const Find& find);

    // A block marked in the find review, from `first` to `last`; with a path ("N: Mark with
    // File Name") it is preceded by the marked-text bar and the file's name.
    Outcome writeMarkedText(FileScan& scan, const LineCodes& codes, TextPosition first,
                            TextPosition last, std::string_view path = {});

    Outcome finish() { return writer_.finish(); }

    // Finds given a record so far: an export file with none holds nothing worth browsing.
    uint32_t findsWritten() const { return findsWritten_; }

private:
    Outcome ended(Outcome written);
    Outcome writeText(FileScan& scan, const LineCodes& codes, TextPosition first,
                      TextPosition last);

    ExportWriter& writer_;
    const ExportOptions& options_;
    bool firstFind_ = true;
    uint32_t findsWritten_ = 0;
};

RETKA_MODULE_NAMESPACE_END
