// One page of the summary list, on the file list's pages (32 files, one or two columns). Each
// line has the file's mark one column before the name, then the name and extension and the
// find count, or for Browse the size and date, as the file list shows them.
#pragma once

#include "module/files/file_list_layout.h"
#include "module/files/file_table.h"
#include "module/frame/console.h"
#include "module/search/find_totals.h"

#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

enum class SummaryColumns : uint8_t { FindCounts, SizeAndDate };

// listed holds the files in list order; layout pages them. sizeWidth: the size field of the
// Browse lines.
void drawSummaryPage(Console& console, std::span<const SummaryFile> listed,
                     const PageLayout& layout, int page, SummaryColumns columns, int sizeWidth);

RETKA_MODULE_NAMESPACE_END
