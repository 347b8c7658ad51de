// The fixed pieces the export text is assembled from, written byte for byte, each with the
// number of lines the printer counts it as.
#pragma once

#include "module/search/search_request.h"

#include <array>
#include <cstdint>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// By the pieces' numbers; 12 is not used.
enum class Piece : uint8_t {
    Title = 0,
    Group1Label = 1,
    NearbyLine = 2,
    AndLine = 3,
    NotLine = 4,
    OrLine = 5,
    Group2Label = 6,
    Bar = 7,
    FileLabel = 8,
    LineEnd = 9,
    WordIndent = 10,
    LineLabel = 11,
    MarkedTextBar = 13,
    ProximityLines = 14,
    ProximityDelimiter = 15,
    SeeAbove = 16,
};

struct PieceText {
    std::string bytes;
    uint8_t lines = 0; // as the printer counts it
};

// A piece without a variable part (not 11, 14 or 15).
PieceText fixedPiece(Piece piece);
// The operator's line between the groups (pieces 2 to 5).
Piece operatorPiece(LogicOperator logicOperator);

// 11: "LINE: " and the line number right-aligned in six characters; a longer number widens
// the field rather than lose its leading digits.
PieceText lineLabel(uint32_t line);
// 14: the NEARBY line range as two characters, a blank before a single digit.
PieceText proximityLines(uint8_t lines);
// 15: the record delimiter of NEARBY.
PieceText proximityDelimiter(uint8_t delimiter);

RETKA_MODULE_NAMESPACE_END
