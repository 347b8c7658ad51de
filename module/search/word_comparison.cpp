// The word comparison: pattern against text from a byte that equals the word's first
// character, forgiving runs of separators at a blank of the pattern, line breaks and
// dot-command lines, hyphens, control codes and, with exactness A, up to two typing errors.
#include "module/search/matcher.h"

#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t BLANK = ' ', WILDCARD = '\\', HYPHEN = '-', TAB = 0x09;
constexpr uint8_t FIRST_PRINTABLE = 0x20, LAST_PRINTABLE = 0x7F;
constexpr int ERROR_BUDGET = 3; // spent at each error; the comparison fails when it reaches 0

// What may stand before a word typed after leading blanks, besides the sentinel's value (a
// soft line end).
constexpr std::string_view BOUNDARY_BYTES = " \r\n\"'.,?";

bool boundaryByte(uint8_t byte, uint8_t sentinel) {
    return byte == sentinel ||
           BOUNDARY_BYTES.find(static_cast<char>(byte)) != std::string_view::npos;
}

} // namespace

bool Matcher::compareWord(const SearchWord& word, Cursor j) {
    const uint8_t* pattern = word.text.data();
    const bool errorsForgiven = request_->exactness == Exactness::A;
    int budget = ERROR_BUDGET;
    int k = 1;
    ++j.p;
    for (;;) {
        if (pattern[k] == EMPTY_MARK) return true;
        uint8_t raw = 0;
        if (!fetch(j, raw)) return false;
        const uint8_t t = eitherCase_ ? foldCase(raw) : raw;
        if (t == pattern[k] || pattern[k] == WILDCARD) {
            ++k;
            ++j.p;
            continue;
        }
        const bool onBlank = pattern[k] == BLANK;
        if (onBlank || pattern[k - 1] == BLANK) {
            switch (classes_[raw]) {
            case CharacterClass::Separator: // one blank takes a run of separators
                if (onBlank) ++k;
                ++j.p;
                continue;
            case CharacterClass::LineBreak:
                if (onBlank && pattern[k + 1] == EMPTY_MARK) return true;
                consumeLineBreak(j, raw);
                if (onBlank) ++k;
                skipDotCommandLines(j);
                continue;
            case CharacterClass::Ignorable: ++j.p; continue;
            case CharacterClass::WordCharacter: break;
            }
        } else if (t == HYPHEN) {
            ++j.p;
            continue;
        } else if (t < FIRST_PRINTABLE || t > LAST_PRINTABLE) {
            // Asked of the source: a plain file turns into UTF-8 text, and leaves control
            // mode 0, when the scan meets its first byte of 80h or more.
            if (source_->conventions().controlMode != 0) {
                ++j.p;
                continue;
            }
            if (!skipControlRun(j, raw)) return false;
            continue;
        }

        // The error rules.
        if (!errorsForgiven) return false;
        if (pattern[k + 1] == EMPTY_MARK) return true; // the last byte is free
        if (--budget == 0) return false;
        if (t == pattern[k + 1] && pattern[k + 2] == EMPTY_MARK) return true;
        Cursor after = j;
        ++after.p;
        uint8_t next = 0;
        if (!nextPrintable(after, next)) return false;
        next = foldCase(next);
        if (t == pattern[k + 1]) { // a missing byte, or two swapped
            const bool swapped = next == pattern[k] || next == pattern[k + 1];
            k += 2;
            j = after;
            if (swapped) ++j.p;
            continue;
        }
        if (next == pattern[k + 1]) { // a wrong byte
            if (pattern[k + 2] == EMPTY_MARK) return true;
            k += 2;
            j = after;
            ++j.p;
            continue;
        }
        j = after; // an extra byte
    }
}

// The fast path's comparison over plain text: bytes in 20h-7Fh other than the hyphen and the
// sentinel's value, all before the end of the data here. Over such bytes the full comparison
// does nothing but compare and apply the error rules, so the same steps give the same answer.
// Anything else it meets leaves the case to the full comparison: 1 hit, 0 miss, -1 not
// settled.
int Matcher::quickCompare(const SearchWord& word, const Cursor& at) const {
    const uint8_t* pattern = word.text.data();
    const uint8_t* text = at.p;
    const ptrdiff_t room = at.end - at.p;
    const uint8_t sentinel = conventions_.sentinel;
    auto plain = [&](ptrdiff_t j) {
        const uint8_t byte = text[j];
        return byte >= FIRST_PRINTABLE && byte <= LAST_PRINTABLE && byte != HYPHEN &&
               byte != sentinel;
    };
    const bool errorsForgiven = request_->exactness == Exactness::A;
    int budget = ERROR_BUDGET;
    int k = 1;
    ptrdiff_t j = 1;
    for (;;) {
        if (pattern[k] == EMPTY_MARK) return 1;
        if (j >= room) return -1;
        const uint8_t t = eitherCase_ ? foldCase(text[j]) : text[j];
        if (t == pattern[k] || pattern[k] == WILDCARD) {
            ++k;
            ++j;
            continue;
        }
        if (!plain(j)) return -1;
        // At a blank of the pattern only a word character goes on to the error rules, as in
        // the full comparison; a separator, a line break or an ignorable byte is left to it.
        if ((pattern[k] == BLANK || pattern[k - 1] == BLANK) &&
            classes_[text[j]] != CharacterClass::WordCharacter) {
            return -1;
        }
        if (!errorsForgiven) return 0;
        if (pattern[k + 1] == EMPTY_MARK) return 1;
        if (--budget == 0) return 0;
        if (t == pattern[k + 1] && pattern[k + 2] == EMPTY_MARK) return 1;
        if (j + 1 >= room || !plain(j + 1)) return -1;
        const uint8_t next = foldCase(text[j + 1]);
        if (t == pattern[k + 1]) {
            const bool swapped = next == pattern[k] || next == pattern[k + 1];
            k += 2;
            j += swapped ? 2 : 1;
            continue;
        }
        if (next == pattern[k + 1]) {
            if (pattern[k + 2] == EMPTY_MARK) return 1;
            k += 2;
            j += 2;
            continue;
        }
        ++j;
    }
}

bool Matcher::leadingBlanksAllowed(const SearchWord& word, Cursor at) {
    for (int n = word.leadingBlanks; n > 0; --n) {
        --at.p;
        uint8_t byte = *at.p;
        if (byte == conventions_.sentinel && at.p == at.begin - 1) {
            if (!source_->previousBlock()) return true; // the start of the file
            moved_ = true;
            load(at, source_->current().limit - 1);
            byte = *at.p;
        }
        if (byte == TAB) return true;
        if (!boundaryByte(byte, conventions_.sentinel)) return false;
    }
    return true;
}

RETKA_MODULE_NAMESPACE_END
