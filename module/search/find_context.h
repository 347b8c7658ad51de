// The text that Write and Print put around a find: n lines above and below it, or the record
// that holds it (the lines between two lines that begin with the delimiter). For NEARBY the
// context runs from the first hit's context start to the partner's context end. A find inside
// a record already written gets "(See Above)" instead of the record again.
#pragma once

#include "module/search/file_scan.h"
#include "module/search/find_sink.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class ContextKind : uint8_t { IndexOnly, Lines, Delimited };

// The output range of the export options.
struct ContextRange {
    ContextKind kind = ContextKind::IndexOnly;
    uint8_t lines = 0;       // lines of text above and below
    uint8_t delimiter = '|'; // a record begins with a line whose first byte is this
};

enum class ContextAnswer : uint8_t {
    Context,   // write the text from start to end
    NoContext, // index of finds only
    SeeAbove,  // the find lies in the record last written: the marker instead
    SkipFind,  // "1. Skip saving context & go to next hit."
    SkipFile,  // "2. Skip this file.", or the file could not be read (see the scan's failure)
};

struct FindContext {
    ContextAnswer answer = ContextAnswer::NoContext;
    TextPosition start;       // the context's first byte, with its line number
    TextPosition end;         // its last byte, with its line number
    uint32_t findLine = 0;    // the find's line, handed on with it
    uint32_t partnerLine = 0; // NEARBY: the partner hit's line
};

// Limits of the backward search for the leading delimiter, each renewed by choice 4.
inline constexpr uint32_t DELIMITER_BYTE_LIMIT = 65535;
inline constexpr uint32_t DELIMITER_LINE_LIMIT = 1000;
// A line range gives up going back after this many bytes per line.
inline constexpr uint32_t CONTEXT_BYTES_PER_LINE = 80;

// The scan is left at the find's block, its NEARBY window in place.
FindContext findContext(FileScan& scan, const Find& find, const ContextRange& range);

RETKA_MODULE_NAMESPACE_END
