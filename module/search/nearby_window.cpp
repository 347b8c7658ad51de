// NEARBY windows: from a first hit to the end of its line range, or to the next line that
// begins with the record delimiter.
#include "module/search/matcher.h"

RETKA_MODULE_NAMESPACE_BEGIN

Matcher::GroupStep Matcher::openNearbyWindow(const TextPosition& hit) {
    const Proximity& proximity = request_->proximity;
    Cursor walk = scan_;
    moved_ = false;
    bool endFound = false;
    TextPosition end;
    uint8_t byte = 0;
    if (proximity.mode == ProximityMode::LineCount) {
        // The hit's line and lineCount more: the window ends after that many counted breaks.
        uint32_t breaksToGo = proximity.lineCount + 1u;
        while (fetch(walk, byte)) {
            if (byte != CARRIAGE_RETURN && byte != LINE_FEED) {
                ++walk.p;
                continue;
            }
            if (passLineBreak(walk, byte) && --breaksToGo == 0) {
                endFound = fetch(walk, byte);
                end = positionOf(walk, 0);
                break;
            }
        }
    } else {
        // The hit's own line is not tested.
        while (fetch(walk, byte)) {
            if (byte != CARRIAGE_RETURN && byte != LINE_FEED) {
                ++walk.p;
                continue;
            }
            consumeLineBreak(walk, byte);
            if (fetch(walk, byte) && byte == proximity.delimiter) {
                endFound = true;
                delimiterSeen_ = true;
                end = positionOf(walk, 0);
                break;
            }
        }
    }
    if (interrupt_ != BlockStep::Moved) return GroupStep::Interrupted;
    if (!endFound && proximity.mode == ProximityMode::Delimiter && !wholeFileRecord_ &&
        !delimiterSeen_) {
        delimiterSeen_ = delimiterLineBefore(hit);
        if (interrupt_ != BlockStep::Moved) return GroupStep::Interrupted;
        if (!delimiterSeen_) {
            if (questions_ == nullptr || !questions_->treatEntireFileAsOneRecord()) {
                returnTo(scan_);
                return GroupStep::Declined;
            }
            wholeFileRecord_ = true;
        }
    }
    windowOpen_ = true;
    if (source_->current().block != scan_.block) source_->gotoBlock(scan_.block);
    if (endFound) source_->openWindow(end);
    chunk_ = {};
    load(scan_, hit.offset); // the window's sentinel may now end this buffer
    return GroupStep::LookOn;
}

// Whether a line beginning with the delimiter lies between the start of the text and the hit.
bool Matcher::delimiterLineBefore(const TextPosition& hit) {
    const uint8_t delimiter = request_->proximity.delimiter;
    const TextPosition start = source_->textStart();
    source_->gotoBlock(start.block);
    Cursor walk;
    load(walk, start.offset);
    bool lineStart = true;
    uint8_t byte = 0;
    bool found = false;
    while (fetch(walk, byte)) {
        const auto offset = static_cast<uint32_t>(walk.p - walk.base);
        if (walk.block > hit.block || (walk.block == hit.block && offset >= hit.offset)) break;
        if (lineStart && byte == delimiter) {
            found = true;
            break;
        }
        lineStart = byte == CARRIAGE_RETURN || byte == LINE_FEED;
        if (lineStart) {
            consumeLineBreak(walk, byte);
        } else {
            ++walk.p;
        }
    }
    source_->gotoBlock(hit.block);
    return found;
}

RETKA_MODULE_NAMESPACE_END
