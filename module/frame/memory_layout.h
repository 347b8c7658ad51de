// The memory the module lays out once, at initialisation: the image, the work area with room
// for the file table, and three I/O buffers of the configured size.
#pragma once

#include "module/build_options.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint32_t WORK_AREA_FIXED = 0x2712;
inline constexpr uint32_t FILE_ENTRY_SIZE = 44;
inline constexpr uint16_t PRIVATE_STACK_TOP = 0x1E4;

struct MemoryLayout {
    uint16_t codeSegment = 0;
    uint16_t workArea = 0;      // first paragraph after the image
    uint32_t workAreaBytes = 0; // fixed part + 44 bytes per file entry
    uint16_t buffers[3] = {};   // first paragraph of each buffer
    uint16_t bufferParagraphs = 0;
    uint32_t bufferBytes = 0;
    uint16_t requirement = 0; // paragraphs, returned to the resident program
};

MemoryLayout layOutMemory(uint16_t codeSegment, uint16_t imageParagraphs, uint16_t bufferParagraphs,
                          uint16_t maxFiles);

RETKA_MODULE_NAMESPACE_END
