// The source file of a utility: opened with the utilities' prompts, its size, date and time,
// and its blocks read whole.
#pragma once

#include "module/frame/frame.h"
#include "module/frame/outcome.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

struct SourceFile {
    uint16_t handle = HANDLE_NONE;
    uint32_t size = 0;
    uint16_t time = 0, date = 0;
};

// "Unable to find file.  Replace correct disk." when it is not there (Enter tries again, Esc
// stops), "Unable to open file.  Check disk." for any other failure. Done: open.
Outcome openSource(Frame& frame, const std::string& path, SourceFile& source);
void closeSource(Frame& frame, SourceFile& source);

// A block read whole, at `offset`; a short or failed read asks "Unable to read source file.".
Outcome readSourceBlock(Frame& frame, const SourceFile& source, uint32_t offset,
                        std::span<uint8_t> into);

RETKA_MODULE_NAMESPACE_END
