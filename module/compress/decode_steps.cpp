// One step of decoding: a code with everything it reads after it, or one value of numeric
// mode. A step writes at most Decoder::MOST_STEP_OUTPUT bytes.
#include "module/compress/decoder.h"

#include <cstring>

#if RETKA_BUILD_LEVEL == 0

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t CR = 0x0D, LF = 0x0A, BLANK = ' ', LOWER_Q = 'q';

// The four forms of a run byte, by its top two bits: one byte, or a pair, per count.
struct RunForm {
    uint8_t first;
    uint8_t second; // 0: the form is one byte
};
// clang-format off
constexpr RunForm RUN_FORMS[4] = {
    /* 00h-3Fh */ {BLANK, 0},
    /* 40h-7Fh */ {CR, 0},
    /* 80h-BFh */ {CR, LF},
    /* C0h-FFh */ {SOFT_RETURN, LF}, // a soft line end
};
// clang-format on
static_assert(std::size(RUN_FORMS) == 4);

// The 4-bit values of numeric mode; pairs, blank counts and the end are read on.
// clang-format off
constexpr std::string_view NUMERIC_TEXT[16] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    /* 0Ah */ " ", /* 0Bh */ ".", /* 0Ch */ "/",
    /* 0Dh */ {},  /* 0Eh */ {},  /* 0Fh */ {},
};
// After 0Dh: 0 is the line end, CR LF in version 3 and CR alone before it.
constexpr std::string_view NUMERIC_PAIR_TEXT[4] = {
    /* 0 */ "\r\n", /* 1 */ "-", /* 2 */ "\"", /* 3 */ ",",
};
// clang-format on
static_assert(std::size(NUMERIC_TEXT) == 16 && std::size(NUMERIC_PAIR_TEXT) == 4);

// The dictionary text with room after it, so that any entry can be copied as 8 bytes at once.
constexpr size_t COPY_WIDTH = 8;
static_assert(LONGEST_ENTRY <= COPY_WIDTH);
constexpr std::array<char, DICTIONARY_TEXT_SIZE + COPY_WIDTH> paddedText() {
    std::array<char, DICTIONARY_TEXT_SIZE + COPY_WIDTH> padded{};
    for (size_t i = 0; i < DICTIONARY_TEXT_SIZE; ++i) padded[i] = DICTIONARY.text[i];
    return padded;
}
constexpr std::array<char, DICTIONARY_TEXT_SIZE + COPY_WIDTH> PADDED_TEXT = paddedText();

bool isLiteralRun(uint8_t x) {
    return x >= LITERAL_RUN && x <= LITERAL_RUN_END;
}

size_t putText(uint8_t* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

} // namespace

// Plain text is mostly dictionary codes: while the output has room, they are copied without
// a step each, up to the end of the input block in hand.
size_t Decoder::copyDictionaryCodes(uint8_t* out, size_t filled, size_t limit) {
    if (numericMode_ || invertCount_ > 0) return filled;
    while (filled <= limit && inputPosition_ < inputEnd_) {
        const DictionaryEntry& entry = (*entries_)[inputBuffer_[inputPosition_]];
        if (entry.length == 0) break;
        ++inputPosition_;
        std::memcpy(out + filled, PADDED_TEXT.data() + entry.offset, COPY_WIDTH);
        filled += entry.length;
    }
    return filled;
}

DecodeOutcome Decoder::step(uint8_t* out, size_t& produced) {
    if (numericMode_) return numericStep(out, produced);
    if (invertCount_ > 0) return invertingStep(out, produced);
    return plainStep(out, produced);
}

DecodeOutcome Decoder::plainStep(uint8_t* out, size_t& produced) {
    uint8_t code, x, ch;
    if (!readByte(code)) return failure_;
    if (const DictionaryEntry& entry = (*entries_)[code]; entry.length != 0) {
        std::memcpy(out, PADDED_TEXT.data() + entry.offset, COPY_WIDTH); // room for any step
        produced = entry.length;
        return DecodeOutcome::READY;
    }
    switch (code) {
    case CODE_LITERAL:
        if (!readByte(x)) return failure_;
        if (!isLiteralRun(x)) {
            out[produced++] = x;
            break;
        }
        for (size_t n = (x & LITERAL_COUNT_MASK) + 1u; produced < n; ++produced) {
            if (!readByte(out[produced])) return failure_;
        }
        break;
    case CODE_INVERT_ONE: invertCount_ = 1; break;
    case CODE_BLANK_INVERT_ONE:
        out[produced++] = BLANK;
        invertCount_ = 1;
        break;
    case CODE_RUN: {
        if (!readByte(x)) return failure_;
        const RunForm& form = RUN_FORMS[x >> 6];
        for (size_t n = (x & RUN_COUNT_MASK) + 1u; n > 0; --n) {
            out[produced++] = form.first;
            if (form.second != 0) out[produced++] = form.second;
        }
        break;
    }
    case CODE_INVERT_MANY:
        if (!readByte(x)) return failure_;
        invertCount_ = static_cast<uint16_t>(x + 1);
        break;
    case CODE_REPEAT:
        if (!readByte(x) || !readByte(ch)) return failure_;
        produced = (x & REPEAT_COUNT_MASK) + 1u;
        std::memset(out, ch, produced);
        break;
    case CODE_DOT_TWO_BLANKS:
        produced = putText(out, ".  ");
        invertCount_ = 1;
        break;
    case CODE_DOT_BLANK:
        produced = putText(out, ". ");
        invertCount_ = 1;
        break;
    case CODE_NUMERIC:
        numericMode_ = true;
        lowHalfDue_ = false;
        break;
    }
    return DecodeOutcome::READY;
}

// Inside a case-inversion run only the codes that the coding of capitals and blanks gives can
// stand: the one literal letter is q (z never occurs in such a run).
DecodeOutcome Decoder::invertingStep(uint8_t* out, size_t& produced) {
    uint8_t code, x, ch;
    if (!readByte(code)) return failure_;
    if (const DictionaryEntry& entry = (*entries_)[code]; entry.length != 0) {
        auto text = reinterpret_cast<const uint8_t*>(DICTIONARY.text.data() + entry.offset);
        produced = putInverting(out, text, entry.length);
        return DecodeOutcome::READY;
    }
    switch (code) {
    case CODE_RUN: // blanks only, whatever the form bits say
        if (!readByte(x)) return failure_;
        produced = (x & RUN_COUNT_MASK) + 1u;
        std::memset(out, BLANK, produced);
        putInverting(out, out, produced);
        return DecodeOutcome::READY;
    case CODE_BLANK_INVERT_ONE: // this blank is not counted
        out[produced++] = BLANK;
        invertCount_ = 1;
        return DecodeOutcome::READY;
    case CODE_LITERAL:
        if (!readByte(x)) return failure_;
        if (x == LOWER_Q) {
            produced = putInverting(out, &x, 1);
            return DecodeOutcome::READY;
        }
        if (!isLiteralRun(x)) return DecodeOutcome::INVALID_CODE;
        for (size_t n = (x & LITERAL_COUNT_MASK) + 1u; produced < n; ++produced) {
            if (!readByte(out[produced])) return failure_;
            if (produced == 0 && out[0] != LOWER_Q) return DecodeOutcome::INVALID_CODE;
        }
        putInverting(out, out, produced);
        return DecodeOutcome::READY;
    case CODE_REPEAT:
        if (!readByte(x) || !readByte(ch)) return failure_;
        if (ch != LOWER_Q) return DecodeOutcome::INVALID_CODE;
        produced = (x & REPEAT_COUNT_MASK) + 1u;
        std::memset(out, ch, produced);
        putInverting(out, out, produced);
        return DecodeOutcome::READY;
    default: return DecodeOutcome::INVALID_CODE;
    }
}

// Every character lowers the count while it lasts; all but blanks change case on the way.
size_t Decoder::putInverting(uint8_t* out, const uint8_t* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        uint8_t ch = text[i];
        if (invertCount_ > 0) {
            if (ch != BLANK) ch ^= CASE_BIT;
            --invertCount_;
        }
        out[i] = ch;
    }
    return length;
}

bool Decoder::readNibble(uint8_t& value) {
    if (lowHalfDue_) {
        lowHalfDue_ = false;
        value = numericByte_ & 0x0F;
        return true;
    }
    if (!readByte(numericByte_)) return false;
    lowHalfDue_ = true;
    value = numericByte_ >> 4;
    return true;
}

DecodeOutcome Decoder::numericStep(uint8_t* out, size_t& produced) {
    uint8_t value, more;
    if (!readNibble(value)) return failure_;
    switch (value) {
    case NUMERIC_PAIR:
        if (!readNibble(more)) return failure_;
        if (more >= std::size(NUMERIC_PAIR_TEXT)) return DecodeOutcome::INVALID_CODE;
        produced = putText(out, NUMERIC_PAIR_TEXT[more]);
        if (more == PAIR_LINE_END && version_ < VERSION_WITH_LINE_END) produced = 1;
        return DecodeOutcome::READY;
    case NUMERIC_BLANKS:
        if (!readNibble(more)) return failure_;
        produced = more + 2u;
        std::memset(out, BLANK, produced);
        return DecodeOutcome::READY;
    case NUMERIC_END: // a high half takes the low half (also 0Fh) with it
        numericMode_ = false;
        lowHalfDue_ = false;
        return DecodeOutcome::READY;
    default: produced = putText(out, NUMERIC_TEXT[value]); return DecodeOutcome::READY;
    }
}

RETKA_MODULE_NAMESPACE_END

#endif
