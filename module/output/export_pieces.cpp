#include "module/output/export_pieces.h"

#include <algorithm>
#include <iterator>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

struct FixedPiece {
    const char* bytes;
    uint8_t lines;
};

// By piece number. The operator lines are three lines counted as two, and the variable
// pieces hold their fixed start: kept as the printer has always counted them.
// clang-format off
constexpr FixedPiece PIECES[] = {
    /*  0 */ {"EXPORT File for the Following Search Text\r\n \r\n", 2},
    /*  1 */ {"GROUP1:\r\n",                                      1},
    /*  2 */ {" \r\n   NEARBY\r\n \r\n",                          2},
    /*  3 */ {" \r\n   AND\r\n \r\n",                             2},
    /*  4 */ {" \r\n   NOT\r\n \r\n",                             2},
    /*  5 */ {" \r\n   OR\r\n \r\n",                              2},
    /*  6 */ {"GROUP2:\r\n",                                      1},
    /*  7 */ {"|-------------------\r\n",                         1},
    /*  8 */ {"FILE: ",                                           0},
    /*  9 */ {"\r\n",                                             1},
    /* 10 */ {"   ",                                              0},
    /* 11 */ {"LINE: ",                                           0},
    /* 12 */ {"",                                                 0},
    /* 13 */ {"+-------\r\n",                                     1},
    /* 14 */ {" \r\nProximity range: ",                           2},
    /* 15 */ {" \r\nProximity range: Between ",                   2},
    /* 16 */ {"(See Above)\r\n",                                  1},
};
// The operator's piece by its internal code / 2: NEARBY, AND, NOT, OR.
constexpr Piece OPERATOR_PIECES[] = {Piece::NearbyLine, Piece::AndLine, Piece::NotLine, Piece::OrLine};
// clang-format on
static_assert(std::size(PIECES) == static_cast<size_t>(Piece::SeeAbove) + 1);
static_assert(std::size(OPERATOR_PIECES) == static_cast<size_t>(LogicOperator::Or) / 2 + 1);

constexpr size_t LINE_NUMBER_WIDTH = 6;

const FixedPiece& pieceOf(Piece piece) {
    return PIECES[static_cast<size_t>(piece)];
}

} // namespace

PieceText fixedPiece(Piece piece) {
    return {pieceOf(piece).bytes, pieceOf(piece).lines};
}

Piece operatorPiece(LogicOperator logicOperator) {
    return OPERATOR_PIECES[static_cast<size_t>(logicOperator) / 2];
}

// Written for every find of an index: the digits go straight into place, blanks in front of
// a shorter number; a longer one widens the field and keeps every digit.
PieceText lineLabel(uint32_t line) {
    PieceText piece = fixedPiece(Piece::LineLabel);
    char digits[10];
    size_t at = sizeof digits;
    do {
        digits[--at] = static_cast<char>('0' + line % 10);
        line /= 10;
    } while (line != 0);
    const size_t count = sizeof digits - at;
    if (count < LINE_NUMBER_WIDTH) piece.bytes.append(LINE_NUMBER_WIDTH - count, ' ');
    piece.bytes.append(digits + at, count);
    return piece;
}

PieceText proximityLines(uint8_t lines) {
    PieceText piece = fixedPiece(Piece::ProximityLines);
    const std::string number = std::to_string(lines);
    if (number.size() < 2) piece.bytes += ' ';
    piece.bytes += number + " lines\r\n";
    return piece;
}

PieceText proximityDelimiter(uint8_t delimiter) {
    PieceText piece = fixedPiece(Piece::ProximityDelimiter);
    piece.bytes += static_cast<char>(delimiter);
    piece.bytes += " Delimiters\r\n";
    return piece;
}

RETKA_MODULE_NAMESPACE_END
