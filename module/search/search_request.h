// The search request: what the user asks to go for, as typed on the text-entry screen and as
// compiled for the matcher. Two groups of up to four words or phrases, the logic operator
// between the groups, the exactness and, for NEARBY, the proximity range.
#pragma once

#include "module/build_options.h"

#include <array>
#include <cstdint>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint8_t EMPTY_MARK = 0xB0; // an empty position of a field, and a word's end
inline constexpr int FIELD_COUNT = 8;
inline constexpr int FIELDS_PER_GROUP = 4;
inline constexpr int FIELD_LENGTH = 20;
inline constexpr int WORD_SLOT = FIELD_LENGTH + 1;
inline constexpr int MAX_WORDS = FIELD_COUNT;

// clang-format off
enum : uint16_t {
    FLAG_ALONE   = 0x0001, // every Group 1 word; Group 2 words under OR
    FLAG_PAIRED  = 0x0002, // Group 2 words under AND, NOT and NEARBY
    FLAG_EXCLUDE = 0x8000, // Group 2 words under NOT
};
// clang-format on

// The internal codes: the operator cycle follows them (AND, NOT, OR, NEARBY, AND ...).
enum class LogicOperator : uint8_t { Nearby = 0, And = 2, Not = 4, Or = 6 };
enum class Exactness : uint8_t { U, A, J };
enum class ProximityMode : uint8_t { LineCount, Delimiter };

struct Proximity {
    ProximityMode mode = ProximityMode::LineCount;
    uint8_t lineCount = 5;
    std::array<char, 2> digits = {'0', '5'}; // as shown in the dialog text
    uint8_t delimiter = '|';
};

using EntryField = std::array<uint8_t, FIELD_LENGTH>;

// The request as typed: it stays for as long as the module is loaded.
struct SearchEntry {
    SearchEntry();

    std::array<EntryField, FIELD_COUNT> fields;
    LogicOperator logicOperator = LogicOperator::And;
    Exactness exactness = Exactness::U;
    Proximity proximity;

    bool fieldEmpty(int field) const { return fields[field][0] == EMPTY_MARK; }
    bool groupEmpty(int group) const;
    void clearFields();
    // Fills a field from text, cut at the field's length; the rest become empty marks.
    void setField(int field, std::string_view text);
};

struct SearchWord {
    std::array<uint8_t, WORD_SLOT> text{}; // ended by the empty mark
    uint8_t leadingBlanks = 0;
    uint16_t flags = 0;

    int length() const;
    std::string_view view() const;
};

// The compiled request: the matcher and the file scan work from this alone.
struct SearchRequest {
    std::array<SearchWord, MAX_WORDS> words{};
    uint8_t group1Count = 0;
    uint8_t group2Count = 0;
    uint8_t wordCount = 0;
    uint16_t group2Flags = 0;
    uint16_t requiredFlags = 0;
    bool pairedSearch = false;
    bool nearbyActive = false;
    LogicOperator logicOperator = LogicOperator::And;
    Exactness exactness = Exactness::U;
    Proximity proximity;
};

// The flag value the operator gives to Group 2's words.
uint16_t group2FlagsFor(LogicOperator logicOperator);

// Builds the compiled form from the fields, the operator and the exactness; nearbyActive is
// left false (the proximity dialog sets it).
SearchRequest compileSearchRequest(const SearchEntry& entry);

RETKA_MODULE_NAMESPACE_END
