// The line codes behind the paragraph test of the output, for the file being scanned. The file
// scan decides them with the file's format and keeps them to itself; here they are decided
// again from the same facts: whether the source program's profile applies to the file's name,
// and whether the scan read the file by the profile's rules (a header signature that did not
// match makes it plain text).
#pragma once

#include "module/search/block_conversion.h"
#include "module/search/formats/line_codes.h"

#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

// `fileName` as the format sees it: the name of the file, for a compressed file with its
// stored extension.
LineCodes lineCodesForOutput(std::string_view fileName, const FileReading& reading, bool compressed,
                             const FileConventions& conventions);

RETKA_MODULE_NAMESPACE_END
