// The export options: how much text goes with each find, and whether each find is shown
// before it is written. They belong to the module's resident state; the " TEXT OUTPUT " box
// and the command line change them.
#pragma once

#include "module/search/find_context.h"

#include <array>
#include <string>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint8_t DEFAULT_DELIMITER = '|';

struct ExportOptions {
    ContextRange range{ContextKind::Lines, 5, DEFAULT_DELIMITER};
    std::array<char, 2> digits = {' ', '5'}; // the line count as the box shows it
    bool viewEachMatch = false;
};

// "FILE: " lines and bar lines go with every range but the record delimited by "|": each of
// those records already begins with a bar, so the export file stays searchable by record.
constexpr bool fileHeadings(const ExportOptions& options) {
    return options.range.kind != ContextKind::Delimited ||
           options.range.delimiter != DEFAULT_DELIMITER;
}

// The range as the box shows it under "Output the found text including".
std::string rangeText(const ExportOptions& options);

// The changes the box and the command line make (/C, /CD, /CI). The digits have been
// checked; one or two of them, kept for display with a blank before a single digit.
void useLineCount(ExportOptions& options, std::string_view digits);
void useDelimiter(ExportOptions& options, uint8_t delimiter);
void useIndexOnly(ExportOptions& options);

RETKA_MODULE_NAMESPACE_END
