/*
 * Places the work area and three buffers one after another above the image, counting in 16-byte
 * paragraphs cut to 16 bits.
 */
#include "module/frame/memory_layout.h"

RETKA_MODULE_NAMESPACE_BEGIN

MemoryLayout layOutMemory(uint16_t codeSegment, uint16_t imageParagraphs,
                          uint16_t bufferParagraphs, uint16_t maxFiles) {
    MemoryLayout layout;
    layout.codeSegment = codeSegment;
    layout.workArea = static_cast<uint16_t>(codeSegment + imageParagraphs);
    layout.workAreaBytes = WORK_AREA_FIXED + FILE_ENTRY_SIZE * maxFiles;
    layout.bufferParagraphs = bufferParagraphs;
    layout.bufferBytes = 16u * bufferParagraphs;
    // The added paragraph holds the remainder of the division: 100 files need 14402 bytes, so 900
    // + 1 paragraphs.
    layout.buffers[0] = static_cast<uint16_t>(layout.workArea + layout.workAreaBytes / 16 + 1);
    layout.buffers[1] = static_cast<uint16_t>(layout.buffers[0] + bufferParagraphs + 1);
    layout.buffers[2] = static_cast<uint16_t>(layout.buffers[1] + bufferParagraphs);
    // Counted from the code segment, this ends one paragraph past the third buffer.
    layout.requirement =
        static_cast<uint16_t>((layout.buffers[0] - codeSegment + 1) + 3 * bufferParagraphs + 1);
    return layout;
}

RETKA_MODULE_NAMESPACE_END
