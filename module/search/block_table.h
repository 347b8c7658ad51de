// The per-block table: for every block read, where its last line break is and, for formats
// whose converter carries a state, the state at the block's start, so that any block can be
// read and converted again on its own, out of order or backwards. Two pages of 125 blocks are
// held in memory; the rest live in the scratch file, when there is one, and are lost otherwise
// (a file scanned without the scratch file is never read backwards past them).
#pragma once

#include "module/search/scratch_file.h"

#include <array>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

// The line-break entry: how far before the buffer end (offset S) the block's last CR or LF
// lies. 0 is a block not recorded yet (the scratch file's room is written with zeros).
// clang-format off
enum : uint16_t { LINE_BREAK_UNKNOWN = 0x0000, NO_LINE_BREAK = 0xFFFF, FARTHEST_LINE_BREAK = 0xFFFE };
// clang-format on

struct BlockEntry {
    uint16_t lineBreak = LINE_BREAK_UNKNOWN;
    uint8_t state = 0;      // the converter's state byte at the block's start
    uint16_t stateWord = 0; // and its 16-bit value (control mode FEh)
};

class BlockTable {
public:
    // A fresh file: empty pages, 0 and 1 held.
    void reset(TableColumns columns, ScratchFile* scratch);

    // Brings the block's page into memory, writing out the page it replaces; paging keeps the
    // block near the middle of the two pages. False when the scratch file failed.
    bool reach(uint32_t block);
    // The entry of a block whose page is held (after reach).
    BlockEntry entry(uint32_t block) const;
    void record(uint32_t block, const BlockEntry& entry);
    bool holds(uint32_t block) const { return slotOf(block / PAGE_BLOCKS) >= 0; }

private:
    struct Page {
        int64_t number = -1;
        bool dirty = false;
        std::array<uint16_t, PAGE_BLOCKS> lineBreaks{};
        std::array<uint8_t, PAGE_BLOCKS> states{};
        std::array<uint16_t, PAGE_BLOCKS> stateWords{};
    };
    int slotOf(uint32_t page) const;
    bool writeOut(Page& page);
    bool readIn(Page& page, uint32_t number);
    // File offsets of a page's part of each column (N = the file's capacity).
    uint32_t lineBreakOffset(uint32_t page) const { return page * 2 * PAGE_BLOCKS; }
    uint32_t stateOffset(uint32_t page) const;
    uint32_t stateWordOffset(uint32_t page) const;

    TableColumns columns_ = TableColumns::LineBreaks;
    ScratchFile* scratch_ = nullptr;
    std::array<Page, 2> pages_{};
    std::vector<bool> stored_; // pages written to the scratch file at least once
};

RETKA_MODULE_NAMESPACE_END
