/*
 * Draws the text-entry window from the entry as it stands and puts the cursor into a field. The
 * whole screen is built from the same small functions that draw one part, so a caller can refresh
 * just the line, operator, exactness or insert mark that changed. Nothing is kept between calls:
 * positions and fixed texts come from constant tables.
 */
#include "module/search/text_entry_screen.h"
#include "module/search/search_texts.h"

#include <cstring>

RETKA_MODULE_NAMESPACE_BEGIN

void showEntryScreen(Console& console, const SearchEntry& entry, bool insert) {
    console.drawBox(ENTRY_TOP, ENTRY_LEFT, ENTRY_BOTTOM, ENTRY_RIGHT);
    console.drawHorizontalRule(ENTRY_RULE_ROW, ENTRY_RULE_COLUMN, ENTRY_RULE_LENGTH);
    console.showRecord(ENTRY_TITLE);
    for (const auto& help : ENTRY_HELP) console.showHelpLine(help);
    console.showRecord(EXACTNESS_LABEL);
    showAllFieldLines(console, entry);
    showOperator(console, entry.logicOperator);
    showExactness(console, entry.exactness);
    showEntryInsertIndicator(console, insert);
}

// The field buffers stand inside the line's text, so drawing the line draws their contents.
void showFieldLine(Console& console, const SearchEntry& entry, int field) {
    const FieldLine& line = FIELD_LINES[field / 2];
    char text[FIELD_LINE_LENGTH + 1];
    char* at = text;
    auto append = [&](const void* bytes, size_t length) {
        std::memcpy(at, bytes, length);
        at += length;
    };
    // The parts are 4 + 20 + 6 + 20 + 1 = 51 bytes, which with the closing zero fill the buffer
    // exactly. A lead-in of another length would move the fields away from FIELD_PLACES.
    append(line.leadIn, std::strlen(line.leadIn));
    append(entry.fields[line.firstField].data(), FIELD_LENGTH);
    append(FIELD_SEPARATOR, std::strlen(FIELD_SEPARATOR));
    append(entry.fields[line.firstField + 1].data(), FIELD_LENGTH);
    *at++ = ' ';
    *at = 0;
    console.showRecord({line.row, FIELD_LINE_COLUMN, text});
}

void showAllFieldLines(Console& console, const SearchEntry& entry) {
    for (int field = 0; field < FIELD_COUNT; field += 2) showFieldLine(console, entry, field);
}

void showOperator(Console& console, LogicOperator logicOperator) {
    // The codes step by two, so code 4 picks NOT.
    console.showRecord(
        {OPERATOR_ROW, OPERATOR_COLUMN, OPERATOR_TEXTS[static_cast<int>(logicOperator) / 2]});
}

void showExactness(Console& console, Exactness exactness) {
    console.showRecord(
        {EXACTNESS_ROW, EXACTNESS_COLUMN, EXACTNESS_TEXTS[static_cast<int>(exactness)]});
}

void showEntryInsertIndicator(Console& console, bool insert) {
    console.showRecord(insert ? INSERT_ON : INSERT_OFF);
}

void placeFieldCursor(Console& console, int field, int position) {
    // Position 4 of field 3 is row 7, column 35 + 4 = 39.
    const FieldPlace& place = FIELD_PLACES[field];
    console.setCursor(place.row, static_cast<uint8_t>(place.column + position));
}

RETKA_MODULE_NAMESPACE_END
