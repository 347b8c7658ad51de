// What the matcher reads text through: the file scan's two alternating block buffers.
//
// A block occupies offsets 1 to S - 1 of a buffer of S bytes (block 0, the short one, ends
// there too); the byte before its first byte and the byte after its last byte hold the
// sentinel. The sentinel value also occurs in text, so only at the data's end (or start) is
// it an end: the matcher tests the position only when it meets the value. A NEARBY window
// plants the same sentinel at the window's end.
#pragma once

#include "module/search/text_position.h"

RETKA_MODULE_NAMESPACE_BEGIN

// The reading rules of the file's type.
struct FileConventions {
    uint8_t sentinel = 0x0B; // 8Dh with the ASCII-7 conversion, or the profile's value
    uint8_t controlMode = 1; // the profile's control-character value: 0 or any other
    uint8_t lineEndRule = 0; // lines counted at breaks holding LF (0), CR (1), every break (2)
};

// The current buffer as the matcher sees it; pointers stay valid until the source moves.
struct BlockView {
    uint8_t* buffer = nullptr; // offset 0 of the buffer that holds the block
    uint32_t block = 0;
    uint32_t begin = 0; // offset of the block's first text byte
    uint32_t end = 0;   // offset of the sentinel that ends the data here
    uint32_t limit = 0; // offset of the sentinel after the block's last byte
};

// How a move over a buffer end went: the keyboard is polled at every switch.
enum class BlockStep : uint8_t { Moved, EndOfData, Stopped, NextFile, SkipDirectory };
enum class KeyPoll : uint8_t { Continue, Stop, NextFile, SkipDirectory };

class BlockSource {
public:
    virtual ~BlockSource() = default;

    virtual const FileConventions& conventions() const = 0;
    // The position of the first text byte (after any header), at line 1.
    virtual TextPosition textStart() const = 0;
    virtual BlockView current() const = 0;
    // At the end sentinel: the next block becomes current, or the data (file or window) ends.
    virtual BlockStep nextBlock() = 0;
    // At the start sentinel: the previous block becomes current, or the text starts here.
    virtual bool previousBlock() = 0;
    // Makes a block current again (after a comparison ran ahead, or to resume after a find).
    virtual void gotoBlock(uint32_t block) = 0;
    // At every word hit: all waiting keys are read, the last one counts.
    virtual KeyPoll pollKeys() = 0;
    // The data ends at this position until the window is closed.
    virtual void openWindow(TextPosition end) = 0;
    virtual void closeWindow() = 0;
};

RETKA_MODULE_NAMESPACE_END
