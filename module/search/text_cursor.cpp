// Walking the text across block ends: the sentinel value stops the walk, and only then is
// the position compared with the end of the data.
#include "module/search/matcher.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t DOT = '.', FIRST_PRINTABLE = 0x20, LAST_PRINTABLE = 0x7F;
constexpr uint8_t CR_LF = CARRIAGE_RETURN ^ LINE_FEED; // a break byte XOR this is its partner
} // namespace

void Matcher::load(Cursor& cursor, uint32_t offset) {
    const BlockView view = source_->current();
    cursor.base = view.buffer;
    cursor.begin = view.buffer + view.begin;
    cursor.end = view.buffer + view.end;
    cursor.block = view.block;
    cursor.p = view.buffer + offset;
}

void Matcher::loadBegin(Cursor& cursor) {
    load(cursor, source_->current().begin);
}

bool Matcher::fetch(Cursor& cursor, uint8_t& byte) {
    for (;;) {
        byte = *cursor.p;
        if (byte != conventions_.sentinel || cursor.p != cursor.end) return true;
        if (interrupt_ != BlockStep::Moved) return false;
        const BlockStep step = source_->nextBlock();
        if (step != BlockStep::Moved) {
            if (step != BlockStep::EndOfData) interrupt_ = step;
            return false;
        }
        moved_ = true;
        loadBegin(cursor);
    }
}

// CR LF and LF CR are one break; a lone CR or LF is one too. The rule of the file's type
// says which breaks count as lines.
bool Matcher::passLineBreak(Cursor& cursor, uint8_t byte) {
    ++cursor.p;
    uint8_t next = 0;
    const bool pair = fetch(cursor, next) && next == (byte ^ CR_LF);
    if (pair) ++cursor.p;
    switch (conventions_.lineEndRule) {
    case 0: return byte == LINE_FEED || pair;
    case 1: return byte == CARRIAGE_RETURN || pair;
    default: return true;
    }
}

void Matcher::consumeLineBreak(Cursor& cursor, uint8_t byte) {
    if (byte == CARRIAGE_RETURN || byte == LINE_FEED) {
        passLineBreak(cursor, byte);
    } else {
        ++cursor.p; // the soft line end stands alone
    }
}

// Lines that begin with "." are word-processor commands, not text.
void Matcher::skipDotCommandLines(Cursor& cursor) {
    uint8_t byte = 0;
    while (fetch(cursor, byte) && byte == DOT) {
        do {
            ++cursor.p;
            if (!fetch(cursor, byte)) return;
        } while (classes_[byte] != CharacterClass::LineBreak);
        consumeLineBreak(cursor, byte);
    }
}

// Control mode 0: a run of bytes outside 20h-7Fh is passed as a whole, line breaks and the
// dot-command lines after them included. False when the data ends inside it.
bool Matcher::skipControlRun(Cursor& cursor, uint8_t byte) {
    for (;;) {
        if (classes_[byte] == CharacterClass::LineBreak) {
            consumeLineBreak(cursor, byte);
            skipDotCommandLines(cursor);
        } else {
            ++cursor.p;
        }
        if (!fetch(cursor, byte)) return false;
        if (byte >= FIRST_PRINTABLE && byte <= LAST_PRINTABLE) return true;
    }
}

bool Matcher::nextPrintable(Cursor& cursor, uint8_t& byte) {
    for (;;) {
        if (!fetch(cursor, byte)) return false;
        if (byte >= FIRST_PRINTABLE && byte <= LAST_PRINTABLE) return true;
        ++cursor.p;
    }
}

void Matcher::returnTo(Cursor& cursor) {
    const auto offset = static_cast<uint32_t>(cursor.p - cursor.base);
    if (source_->current().block != cursor.block) source_->gotoBlock(cursor.block);
    load(cursor, offset);
}

TextPosition Matcher::positionOf(const Cursor& cursor, uint32_t line) const {
    return {cursor.block, static_cast<uint32_t>(cursor.p - cursor.base), line};
}

RETKA_MODULE_NAMESPACE_END
