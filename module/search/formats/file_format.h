// The file scan's view of the formats: how one file is to be read, and each block read turned
// into the text the matcher sees, in the order the bytes go through: EBCDIC translation, then
// ASCII-7 stripping or the format's converter, then the line-code translation.
#pragma once

#include "module/build_options.h"
#include "module/frame/module_state.h"
#include "module/search/formats/converter.h"
#include "module/search/formats/file_type.h"
#include "module/search/formats/header_rule.h"
#include "module/search/formats/line_codes.h"

#include <cstdint>
#include <span>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

struct FileFormat {
    FileType type;
    HeaderRule header;
    LineCodes lineCodes;
};

// Decides how a file is read: whether the source program's profile applies to it by its name,
// then the header rule (a signature that does not match turns the file into plain text). The
// file's text is header.textStart to header.textEnd; NoText means the file is to be skipped.
FileFormat decideFileFormat(std::string_view fileName, uint32_t fileSize,
                            const CurrentProfile& profile, CharacterType alternate, bool compressed,
                            HeaderReader& reader);

// Turns a block just read into text in place. fileOffset is the file offset of the block's
// first byte; bytes before the text start are translated from EBCDIC but otherwise left alone.
// state is the converter's state at the block's text and becomes the state after it.
void prepareBlock(const FileFormat& format, ConverterState& state, std::span<uint8_t> block,
                  uint32_t fileOffset);

RETKA_MODULE_NAMESPACE_END
