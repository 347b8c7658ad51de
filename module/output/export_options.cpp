/*
 * Changes the export range and turns it into the text the box shows. The three setters replace the
 * kind and their own values only, so a line count survives a change to another kind.
 */
#include "module/output/export_options.h"

#include "module/output/output_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

std::string rangeText(const ExportOptions& options) {
    switch (options.range.kind) {
    case ContextKind::IndexOnly: return RANGE_INDEX_ONLY;
    case ContextKind::Lines: {
        std::string text = RANGE_LINES;
        // The first two characters of the copied text are places for the digits.
        text[0] = options.digits[0];
        text[1] = options.digits[1];
        return text;
    }
    case ContextKind::Delimited: {
        std::string text = RANGE_DELIMITED;
        text[RANGE_DELIMITER_AT] = static_cast<char>(options.range.delimiter);
        return text;
    }
    }
    return {};
}

void useLineCount(ExportOptions& options, std::string_view digits) {
    uint8_t count = 0;
    // "12" gives 1, then 12; with two digits at most the count stays within 99.
    for (char digit : digits.substr(0, 2)) count = static_cast<uint8_t>(count * 10 + (digit - '0'));
    options.range.kind = ContextKind::Lines;
    options.range.lines = count;
    // "5" is kept as a blank and 5; no digits at all give a count of 0, shown as 0.
    options.digits = digits.size() >= 2
                         ? std::array<char, 2>{digits[0], digits[1]}
                         : std::array<char, 2>{' ', digits.empty() ? '0' : digits[0]};
}

void useDelimiter(ExportOptions& options, uint8_t delimiter) {
    options.range.kind = ContextKind::Delimited;
    options.range.delimiter = delimiter;
}

void useIndexOnly(ExportOptions& options) {
    options.range.kind = ContextKind::IndexOnly;
}

RETKA_MODULE_NAMESPACE_END
