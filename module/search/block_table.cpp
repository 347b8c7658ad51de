/*
 * Keeps two pages of per-block entries in memory and swaps them against the scratch file. A caller
 * resets the table for a file, calls reach for a block, then reads or records its entry. Reaching
 * a block outside both pages writes out the changed pages that leave the window and reads in their
 * replacements. stored_ tells which pages have data in the scratch file, so bytes left there by an
 * earlier file are not read back.
 */
#include "module/search/block_table.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
using WordColumn = std::array<uint16_t, PAGE_BLOCKS>;
using WordBytes = std::array<uint8_t, 2 * PAGE_BLOCKS>;

// 16-bit columns are stored low byte first.
WordBytes bytesOf(const WordColumn& words) {
    WordBytes bytes{};
    for (uint32_t i = 0; i < PAGE_BLOCKS; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(words[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
    return bytes;
}

void wordsOf(const WordBytes& bytes, WordColumn& words) {
    for (uint32_t i = 0; i < PAGE_BLOCKS; ++i) {
        words[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
}
} // namespace

void BlockTable::reset(TableColumns columns, ScratchFile* scratch) {
    columns_ = columns;
    scratch_ = scratch != nullptr && scratch->exists() ? scratch : nullptr;
    pages_ = {};
    pages_[0].number = 0;
    pages_[1].number = 1;
    // Rounded down, so a page that would only partly fit the file's capacity is never written.
    // Without a scratch file the size is 0 and no page is kept.
    stored_.assign(scratch_ != nullptr ? scratch_->capacity() / PAGE_BLOCKS : 0, false);
}

int BlockTable::slotOf(uint32_t page) const {
    for (int slot = 0; slot < 2; ++slot) {
        if (pages_[slot].number == page) return slot;
    }
    return -1;
}

uint32_t BlockTable::stateOffset(uint32_t page) const {
    return 2 * scratch_->capacity() + page * PAGE_BLOCKS;
}

// The columns lie one after another: 2N bytes of line breaks, N of states, then the state words.
// With N = 1000, page 2 has its parts at 500, 2250 and 3500.
uint32_t BlockTable::stateWordOffset(uint32_t page) const {
    return 3 * scratch_->capacity() + page * 2 * PAGE_BLOCKS;
}

bool BlockTable::writeOut(Page& page) {
    const auto number = static_cast<uint32_t>(page.number);
    const bool keep = page.dirty && number < stored_.size();
    page.dirty = false;
    page.number = -1;
    if (!keep) return true; // without the scratch file the page is given up
    if (!scratch_->write(lineBreakOffset(number), bytesOf(page.lineBreaks))) return false;
    if (columns_ != TableColumns::LineBreaks &&
        !scratch_->write(stateOffset(number), page.states)) {
        return false;
    }
    if (columns_ == TableColumns::WithStateWord &&
        !scratch_->write(stateWordOffset(number), bytesOf(page.stateWords))) {
        return false;
    }
    // Set only after every column in use is written, since readIn takes it as leave to read them
    // all.
    stored_[number] = true;
    return true;
}

bool BlockTable::readIn(Page& page, uint32_t number) {
    page = Page{};
    page.number = number;
    if (number >= stored_.size() || !stored_[number]) return true; // nothing recorded yet
    WordBytes bytes{};
    if (!scratch_->read(lineBreakOffset(number), bytes)) return false;
    wordsOf(bytes, page.lineBreaks);
    if (columns_ != TableColumns::LineBreaks && !scratch_->read(stateOffset(number), page.states)) {
        return false;
    }
    if (columns_ == TableColumns::WithStateWord) {
        if (!scratch_->read(stateWordOffset(number), bytes)) return false;
        wordsOf(bytes, page.stateWords);
    }
    return true;
}

bool BlockTable::reach(uint32_t block) {
    if (holds(block)) return true;
    // The pair of pages whose boundary lies nearest the block.
    const uint32_t centre = (block + PAGE_BLOCKS / 2) / PAGE_BLOCKS;
    // With 125 blocks a page, block 250 gives centre 2 and pages 1 and 2, so it sits right at
    // their boundary. Stepping back to 249 then needs no paging.
    const uint32_t first = centre == 0 ? 0 : centre - 1;
    for (Page& page : pages_) {
        if (page.number != first && page.number != first + 1 && !writeOut(page)) return false;
    }
    for (uint32_t number = first; number <= first + 1; ++number) {
        if (slotOf(number) >= 0) continue;
        // A kept page stays in its slot, so the slots may hold the pages in either order; slotOf
        // therefore searches both.
        Page& free = pages_[0].number < 0 ? pages_[0] : pages_[1];
        if (!readIn(free, number)) return false;
    }
    return true;
}

BlockEntry BlockTable::entry(uint32_t block) const {
    const int slot = slotOf(block / PAGE_BLOCKS);
    if (slot < 0) return {};
    const Page& page = pages_[slot];
    const uint32_t at = block % PAGE_BLOCKS;
    return {page.lineBreaks[at], page.states[at], page.stateWords[at]};
}

void BlockTable::record(uint32_t block, const BlockEntry& entry) {
    const int slot = slotOf(block / PAGE_BLOCKS);
    // An entry for a block that is not held is dropped, so reach must come first.
    if (slot < 0) return;
    Page& page = pages_[slot];
    const uint32_t at = block % PAGE_BLOCKS;
    page.lineBreaks[at] = entry.lineBreak;
    page.states[at] = entry.state;
    page.stateWords[at] = entry.stateWord;
    page.dirty = true;
}

RETKA_MODULE_NAMESPACE_END
