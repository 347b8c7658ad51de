// A walk over the text of the current file, one byte at a time in either direction, across
// block ends: the file scan reads the blocks it needs. Used where the text itself must be
// seen, not searched (the context around a find). The walk ends at the start of the text and
// at the end of the data the scan serves.
#pragma once

#include "module/search/file_scan.h"

RETKA_MODULE_NAMESPACE_BEGIN

class TextWalker {
public:
    TextWalker(FileScan& scan, TextPosition at) : scan_(scan), at_(at) {}

    // The byte before the position, which moves back over it; false at the start of the text.
    bool back(uint8_t& byte);
    // The byte at the position, which moves past it; false at the end of the data.
    bool forward(uint8_t& byte);
    bool peekBack(uint8_t& byte);
    bool peekForward(uint8_t& byte);

    // The position (block, offset); its line is the caller's to keep.
    TextPosition position() const { return at_; }
    void moveTo(TextPosition at) { at_ = at; }
    // Where the byte last returned by forward() lies.
    TextPosition lastForward() const { return last_; }
    bool failed() const { return scan_.failure() != ScanFailure::None; }

private:
    FileScan& scan_;
    TextPosition at_;
    TextPosition last_;
};

inline constexpr uint8_t WALK_CR = 0x0D, WALK_LF = 0x0A;
constexpr bool isBreakByte(uint8_t byte) {
    return byte == WALK_CR || byte == WALK_LF;
}
// CR LF and LF CR are one break.
constexpr bool isBreakPartner(uint8_t first, uint8_t second) {
    return isBreakByte(first) && isBreakByte(second) && first != second;
}
// Whether a break of these bytes counts as a line by the file type's rule.
constexpr bool breakCounts(uint8_t rule, bool hasCr, bool hasLf) {
    return rule == 0 ? hasLf : rule == 1 ? hasCr : true;
}

RETKA_MODULE_NAMESPACE_END
