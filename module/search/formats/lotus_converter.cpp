// 1-2-3 and Symphony worksheets (control mode FEh): a file of records, each a 16-bit type, a
// 16-bit length and that many bytes. The text of label and string cells, headers, footers and
// Symphony's names is kept, one line per record; everything else becomes 00h. The header rule
// starts the text at the length field of the first text record, whose type it has passed.
#include "module/search/formats/converter_rules.h"

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

// The state byte: the kind of the current record in the high nibble, the position in the
// record in the low nibble; the 16-bit value holds the record bytes still due (or, at the second
// byte of a type or length, the first byte). 24h, the initial state, is the length field of a
// text record.
enum Kind : uint8_t {
    BINARY = 0x0,     // at a type field: no line is pending
    CELL_TEXT = 0x1,  // format, column, row, then the text; at a type field: a line is pending
    PLAIN_TEXT = 0x2, // text from the first data byte
};
enum Position : uint8_t {
    TYPE_LOW = 0x0,
    TYPE_HIGH = 0x1,
    LENGTH_LOW = 0x4,
    LENGTH_HIGH = 0x5,
    CELL_PREFIX = 0x6,      // 0x6-0xA: format, column and row
    ALIGNMENT = 0xB,        // a label's first byte: ' " ^ \ or |
    TEXT_RUNNING = 0xC,     // text has been kept
    AFTER_TEXT_LINE = 0xD,  // the text ended with a line end
    DATA_SKIPPED = 0xE,     // nothing of the rest is text
    TEXT_NOT_STARTED = 0xF, // no text kept yet
};

constexpr uint8_t phaseOf(uint8_t kind, uint8_t position) {
    return static_cast<uint8_t>(kind << 4 | position);
}

constexpr uint8_t LABEL = 0x0F;
constexpr uint8_t STRING = 0x33;

constexpr Kind kindOfRecord(uint8_t typeLow, uint8_t typeHigh) {
    if (typeHigh != 0) return BINARY;
    if (typeLow == LABEL || typeLow == STRING) return CELL_TEXT;
    if (typeLow == 0x25 || typeLow == 0x26 || (typeLow >= 0x3D && typeLow <= 0x41) ||
        (typeLow >= 0x46 && typeLow <= 0x48)) {
        return PLAIN_TEXT;
    }
    return BINARY;
}

constexpr bool isAlignmentPrefix(uint8_t b) {
    return b == '\'' || b == '"' || b == '^' || b == '\\' || b == '|';
}

// Where a record's data starts.
constexpr Position firstDataPosition(uint8_t kind) {
    switch (kind) {
    case CELL_TEXT: return CELL_PREFIX;
    case PLAIN_TEXT: return TEXT_NOT_STARTED;
    default: return DATA_SKIPPED;
    }
}

struct Converting {
    uint8_t kind;
    uint8_t position;
    uint16_t value;

    // A text byte of a record; the first 00h ends its text.
    uint8_t text(uint8_t in) {
        if (in == 0x00) {
            bool any = position == TEXT_RUNNING;
            position = any ? AFTER_TEXT_LINE : DATA_SKIPPED;
            return any ? CR : IGNORABLE;
        }
        if (in >= 0x20 && in < 0x7F) {
            position = TEXT_RUNNING;
            return in;
        }
        return IGNORABLE;
    }

    // One data byte of the current record.
    uint8_t data(uint8_t in) {
        uint8_t out = IGNORABLE;
        if (position >= CELL_PREFIX && position < ALIGNMENT) {
            ++position;
        } else if (position == ALIGNMENT) {
            position = TEXT_NOT_STARTED;
            if (!isAlignmentPrefix(in)) out = text(in);
        } else if (position == TEXT_RUNNING || position == TEXT_NOT_STARTED) {
            out = text(in);
        }
        if (--value == 0) endRecord();
        return out;
    }

    void endRecord() {
        bool linePending = position == TEXT_RUNNING || position == AFTER_TEXT_LINE;
        kind = linePending ? CELL_TEXT : BINARY;
        position = TYPE_LOW;
        value = 0;
    }

    uint8_t convert(uint8_t in) {
        switch (position) {
        case TYPE_LOW: {
            uint8_t out = kind == CELL_TEXT ? LF : IGNORABLE;
            value = in;
            position = TYPE_HIGH;
            return out;
        }
        case TYPE_HIGH:
            kind = kindOfRecord(static_cast<uint8_t>(value), in);
            position = LENGTH_LOW;
            return IGNORABLE;
        case LENGTH_LOW:
            value = in;
            position = LENGTH_HIGH;
            return IGNORABLE;
        case LENGTH_HIGH:
            value = static_cast<uint16_t>(value | (in << 8));
            position = firstDataPosition(kind);
            if (value == 0) endRecord();
            return IGNORABLE;
        default:
            if (value == 0) { // a state that no record is in: start again at a type field
                endRecord();
                return convert(in);
            }
            return data(in);
        }
    }
};

} // namespace

void convertLotusRecords(const FileType&, ConverterState& state, std::span<uint8_t> block) {
    Converting converting{static_cast<uint8_t>(state.phase >> 4),
                          static_cast<uint8_t>(state.phase & 0x0F), state.value};
    if (converting.position == 0x2 || converting.position == 0x3) converting.position = TYPE_LOW;
    for (uint8_t& b : block) b = converting.convert(b);
    state.phase = phaseOf(converting.kind, converting.position);
    state.value = converting.value;
}

RETKA_MODULE_NAMESPACE_END
