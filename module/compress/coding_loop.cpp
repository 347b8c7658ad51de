#include "module/compress/coding_loop.h"
#include "module/compress/dictionary_tree.h"

#if RETKA_BUILD_LEVEL == 0

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t CR = 0x0D, LF = 0x0A, TAB = 0x09, BACKSPACE = 0x08, BLANK = ' ';

// What the coding loop does with a byte, by the byte.
enum CharacterClass : uint8_t {
    OTHER,
    LOWER,
    UPPER,
    DIGIT,
    BLANK_CLASS,
    COMMA,
    DOT,
    RETURN,
    SOFT_RETURN_CLASS,
    HYPHEN,
    SINGLE,
    TAB_CLASS,
    END_MARK_CLASS,
    BACKSPACE_CLASS,
    CLASS_COUNT,
};

constexpr std::array<uint8_t, 256> classTable() {
    std::array<uint8_t, 256> table{};
    for (unsigned ch = 'a'; ch <= 'y'; ++ch) table[ch] = LOWER; // z has no entry
    for (unsigned ch = 'A'; ch <= 'Y'; ++ch) table[ch] = UPPER; // nor has Z
    for (unsigned ch = '0'; ch <= '9'; ++ch) table[ch] = DIGIT;
    table[BLANK] = BLANK_CLASS;
    table[','] = COMMA;
    table['.'] = DOT;
    table[CR] = RETURN;
    table[SOFT_RETURN] = SOFT_RETURN_CLASS;
    table['-'] = HYPHEN;
    table['\''] = table['"'] = table[';'] = SINGLE;
    table[TAB] = TAB_CLASS;
    table[END_MARK] = END_MARK_CLASS;
    table[BACKSPACE] = BACKSPACE_CLASS;
    return table;
}
constexpr std::array<uint8_t, 256> CLASS = classTable();

// Bytes a literal run grows over: above z, Z to a, and below A what is neither a digit nor a
// byte the coding loop has a rule for. The rest are the run's stoppers.
constexpr std::array<bool, 256> literalTable() {
    std::array<bool, 256> table{};
    for (unsigned ch = 0; ch < 256; ++ch) {
        bool otherBelowA = ch < 'A' && (CLASS[ch] == OTHER || CLASS[ch] == BACKSPACE_CLASS);
        table[ch] = ch > 'z' || (ch >= 'Z' && ch <= 'a') || otherBelowA;
    }
    return table;
}
constexpr std::array<bool, 256> LITERAL = literalTable();

// Numeric mode: the 4-bit values of the characters it takes (blanks and CR LF aside).
struct NumericForm {
    uint8_t first = 0xFF; // 0xFF: the character ends numeric mode
    uint8_t second = 0xFF;
};
constexpr std::array<NumericForm, 256> numericTable() {
    std::array<NumericForm, 256> table{};
    for (unsigned ch = '0'; ch <= '9'; ++ch) table[ch].first = static_cast<uint8_t>(ch - '0');
    table['.'].first = NUMERIC_DOT;
    table['/'].first = NUMERIC_SLASH;
    table['-'] = {NUMERIC_PAIR, PAIR_HYPHEN};
    table['"'] = {NUMERIC_PAIR, PAIR_QUOTE};
    table[','] = {NUMERIC_PAIR, PAIR_COMMA};
    return table;
}
constexpr std::array<NumericForm, 256> NUMERIC = numericTable();

constexpr bool isCapital(uint8_t ch) {
    return CLASS[ch] == UPPER;
}
constexpr bool isDigit(uint8_t ch) {
    return CLASS[ch] == DIGIT;
}
constexpr bool startsNumericMode(uint8_t ch) {
    return isDigit(ch) || NUMERIC[ch].first != 0xFF || ch == BLANK || ch == CR;
}

class BlockCoder {
public:
    BlockCoder(uint8_t* text, CodeWriter& writer) : text_(text), out_(writer) {}

    using Step = size_t (BlockCoder::*)(size_t);
    size_t lower(size_t p);
    size_t capital(size_t p);
    size_t digit(size_t p);
    size_t blank(size_t p);
    size_t comma(size_t p);
    size_t dot(size_t p);
    size_t carriageReturn(size_t p);
    size_t softReturn(size_t p);
    size_t hyphen(size_t p);
    size_t single(size_t p);
    size_t tab(size_t p);
    size_t endMark(size_t p);
    size_t backspace(size_t p);
    size_t other(size_t p);

private:
    uint8_t repeatsAfter(size_t p) const;
    uint8_t pairsFrom(size_t p, uint8_t first) const;
    size_t repeatRun(size_t p);
    size_t literalRun(size_t p);
    size_t extendedRunEnd(size_t start, size_t stopper) const;
    bool followedByCopies(size_t p) const;
    size_t numeric(size_t p);
    size_t run(uint8_t form, uint8_t countLessOne, size_t next) {
        out_.put(CODE_RUN);
        out_.put(static_cast<uint8_t>(form | countLessOne));
        return next;
    }
    size_t code(uint8_t code, size_t next) {
        out_.put(code);
        return next;
    }

    uint8_t* text_;
    CodeWriter& out_;
};

// clang-format off
constexpr BlockCoder::Step STEPS[CLASS_COUNT] = {
    /* OTHER             */ &BlockCoder::other,
    /* LOWER             */ &BlockCoder::lower,
    /* UPPER             */ &BlockCoder::capital,
    /* DIGIT             */ &BlockCoder::digit,
    /* BLANK_CLASS       */ &BlockCoder::blank,
    /* COMMA             */ &BlockCoder::comma,
    /* DOT               */ &BlockCoder::dot,
    /* RETURN            */ &BlockCoder::carriageReturn,
    /* SOFT_RETURN_CLASS */ &BlockCoder::softReturn,
    /* HYPHEN            */ &BlockCoder::hyphen,
    /* SINGLE            */ &BlockCoder::single,
    /* TAB_CLASS         */ &BlockCoder::tab,
    /* END_MARK_CLASS    */ &BlockCoder::endMark,
    /* BACKSPACE_CLASS   */ &BlockCoder::backspace,
};
// clang-format on
static_assert(std::size(STEPS) == CLASS_COUNT);

// The longest entry; q without u has none and is coded as another character.
size_t BlockCoder::lower(size_t p) {
    DictionaryMatch match = longestDictionaryMatch(text_ + p);
    if (match.length == 0) return other(p);
    return code(match.code, p + match.length);
}

// The capitals and blanks that follow are counted (and turned to lower case) with it; the
// decoder inverts the count's characters back.
size_t BlockCoder::capital(size_t p) {
    text_[p] ^= CASE_BIT;
    uint8_t counted = 0;
    for (size_t q = p + 1; counted < MOST_REPEATS; ++q, ++counted) {
        if (isCapital(text_[q])) {
            text_[q] ^= CASE_BIT;
        } else if (text_[q] != BLANK) {
            break;
        }
    }
    if (counted == 0) {
        out_.put(CODE_INVERT_ONE);
    } else {
        out_.put(CODE_INVERT_MANY);
        out_.put(counted);
    }
    return lower(p);
}

size_t BlockCoder::digit(size_t p) {
    if (startsNumericMode(text_[p + 1]) && startsNumericMode(text_[p + 2]) &&
        startsNumericMode(text_[p + 3])) {
        return numeric(p);
    }
    return code(static_cast<uint8_t>(CODE_DIGIT_0 + (text_[p] - '0')), p + 1);
}

size_t BlockCoder::numeric(size_t p) {
    out_.put(CODE_NUMERIC);
    out_.putNibble(static_cast<uint8_t>(text_[p] - '0'));
    size_t q = p + 1;
    for (;;) {
        uint8_t ch = text_[q];
        if (ch == BLANK) {
            size_t blanks = 1;
            while (blanks < MOST_NUMERIC_BLANKS && text_[q + blanks] == BLANK) ++blanks;
            if (blanks == 1) {
                out_.putNibble(NUMERIC_BLANK);
            } else {
                out_.putNibble(NUMERIC_BLANKS);
                out_.putNibble(static_cast<uint8_t>(blanks - 2));
            }
            q += blanks;
        } else if (ch == CR && text_[q + 1] == LF) {
            out_.putNibble(NUMERIC_PAIR);
            out_.putNibble(PAIR_LINE_END);
            q += 2;
        } else if (NUMERIC[ch].first != 0xFF) {
            out_.putNibble(NUMERIC[ch].first);
            if (NUMERIC[ch].second != 0xFF) out_.putNibble(NUMERIC[ch].second);
            ++q;
        } else {
            out_.endNibbles();
            return q;
        }
    }
}

// Before a capital the last blank goes on its own, as the blank that inverts the capital.
size_t BlockCoder::blank(size_t p) {
    uint8_t following = 0;
    while (following < MOST_REPEATS && text_[p + 1 + following] == BLANK) ++following;
    if (isCapital(text_[p + 1 + following])) {
        if (following > 0)
            return run(RUN_BLANKS, static_cast<uint8_t>(following - 1), p + following);
        text_[p + 1] ^= CASE_BIT;
        return code(CODE_BLANK_INVERT_ONE, p + 1);
    }
    if (following > 0) return run(RUN_BLANKS, following, p + 1 + following);
    return code(CODE_BLANK, p + 1);
}

size_t BlockCoder::comma(size_t p) {
    if (text_[p + 1] == BLANK) return code(CODE_COMMA_BLANK, p + 2);
    return other(p);
}

size_t BlockCoder::dot(size_t p) {
    if (text_[p + 1] == CR && text_[p + 2] == LF) return code(CODE_DOT_LINE_END, p + 3);
    if (text_[p + 1] == BLANK && isCapital(text_[p + 2])) {
        text_[p + 2] ^= CASE_BIT;
        return code(CODE_DOT_BLANK, p + 2);
    }
    if (text_[p + 1] == BLANK && text_[p + 2] == BLANK && isCapital(text_[p + 3])) {
        text_[p + 3] ^= CASE_BIT;
        return code(CODE_DOT_TWO_BLANKS, p + 3);
    }
    if (text_[p + 1] == '.') return repeatRun(p);
    return code(CODE_DOT, p + 1);
}

size_t BlockCoder::carriageReturn(size_t p) {
    if (text_[p + 1] == LF) {
        uint8_t more = pairsFrom(p + 2, CR);
        if (more == 0) return code(CODE_LINE_END, p + 2);
        return run(RUN_LINE_ENDS, more, p + 2 + 2 * more);
    }
    uint8_t more = 0;
    while (more < MOST_REPEATS && text_[p + 1 + more] == CR) ++more;
    if (more == 0) return other(p);
    return run(RUN_RETURNS, more, p + 1 + more);
}

size_t BlockCoder::softReturn(size_t p) {
    if (text_[p + 1] != LF) return other(p);
    uint8_t more = pairsFrom(p + 2, SOFT_RETURN);
    return run(RUN_SOFT_LINE_ENDS, more, p + 2 + 2 * more);
}

size_t BlockCoder::hyphen(size_t p) {
    if (text_[p + 1] == '-' && text_[p + 2] == '-') return repeatRun(p);
    return code(CODE_HYPHEN, p + 1);
}

size_t BlockCoder::single(size_t p) {
    switch (text_[p]) {
    case '\'': return code(CODE_APOSTROPHE, p + 1);
    case '"': return code(CODE_QUOTE, p + 1);
    default: return code(CODE_SEMICOLON, p + 1);
    }
}

size_t BlockCoder::tab(size_t p) {
    if (text_[p + 1] == TAB && text_[p + 2] == TAB && text_[p + 3] == TAB) return repeatRun(p);
    return code(CODE_TAB, p + 1);
}

// Only the end mark after the block ends it; a 1Ah inside the text is a literal.
size_t BlockCoder::endMark(size_t p) {
    out_.put(CODE_LITERAL);
    return code(END_MARK, p + 1);
}

size_t BlockCoder::backspace(size_t p) {
    if (text_[p + 1] == '_') return code(CODE_UNDERLINE, p + 2);
    return other(p);
}

size_t BlockCoder::other(size_t p) {
    if (repeatsAfter(p) > 0) return repeatRun(p);
    return literalRun(p);
}

uint8_t BlockCoder::repeatsAfter(size_t p) const {
    uint8_t repeats = 0;
    while (repeats < MOST_REPEATS && text_[p + 1 + repeats] == text_[p]) ++repeats;
    return repeats;
}

uint8_t BlockCoder::pairsFrom(size_t p, uint8_t first) const {
    uint8_t pairs = 0;
    while (pairs < MOST_REPEATS && text_[p + 2 * pairs] == first &&
           text_[p + 2 * pairs + 1] == LF) {
        ++pairs;
    }
    return pairs;
}

size_t BlockCoder::repeatRun(size_t p) {
    uint8_t repeats = repeatsAfter(p);
    out_.put(CODE_REPEAT);
    out_.put(repeats);
    return code(text_[p], p + 1 + repeats);
}

size_t BlockCoder::literalRun(size_t p) {
    size_t end = p + 1;
    while (end - p < LONGEST_RUN && !followedByCopies(end - 1)) {
        if (LITERAL[text_[end]]) {
            ++end;
            continue;
        }
        size_t extended = extendedRunEnd(p, end);
        if (extended == 0) break;
        end = extended;
    }
    out_.put(CODE_LITERAL);
    size_t length = end - p;
    if (length > 1) {
        out_.put(static_cast<uint8_t>(LITERAL_RUN + length - 1));
    } else if (text_[p] >= LITERAL_RUN && text_[p] <= LITERAL_RUN_END) {
        out_.put(LITERAL_RUN); // alone it would read as a run's count
    }
    for (size_t q = p; q < end; ++q) out_.put(text_[q]);
    return end;
}

// More than five copies after a character are better coded as a repeat.
bool BlockCoder::followedByCopies(size_t p) const {
    for (size_t copy = 1; copy <= 6; ++copy) {
        if (text_[p + copy] != text_[p]) return false;
    }
    return true;
}

// A run of two or more that meets a stopper looks at the three characters after it: with a
// literal character followed by another among them, the run takes the stopper and goes on
// after that pair. 0 when the run ends at the stopper.
size_t BlockCoder::extendedRunEnd(size_t start, size_t stopper) const {
    if (stopper - start < 2 || text_[stopper] == END_MARK) return 0;
    for (size_t ahead = 1; ahead <= 3; ++ahead) {
        if (text_[stopper + ahead] == END_MARK) return 0;
    }
    for (size_t ahead = 1; ahead <= 3; ++ahead) {
        size_t first = stopper + ahead;
        if (!LITERAL[text_[first]]) continue;
        if (!LITERAL[text_[first + 1]]) return 0;
        size_t end = first + 2;
        return end - start <= LONGEST_RUN ? end : 0; // a run holds 64 bytes at most
    }
    return 0;
}

} // namespace

void codeBlock(uint8_t* text, size_t length, CodeWriter& writer) {
    BlockCoder coder(text, writer);
    for (size_t p = 0; p < length;) p = (coder.*STEPS[CLASS[text[p]]])(p);
}

void invertLetters(std::span<uint8_t> text) {
    for (auto& ch : text) {
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) ch ^= CASE_BIT;
    }
}

RETKA_MODULE_NAMESPACE_END

#endif
