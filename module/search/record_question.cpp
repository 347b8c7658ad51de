/*
 * Asks in a box whether the whole file counts as one record, waits for the choice of a key, and
 * puts the screen back before answering.
 */
#include "module/search/record_question.h"
#include "module/search/search_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
// clang-format off
// Keys by twice their index: y 2, Y 4, n 6, N 8.
constexpr KeyTable YES_NO_ONLY = {"yYnN", ""};
// clang-format on
constexpr uint16_t LAST_YES = 4;
} // namespace

bool RecordQuestion::treatEntireFileAsOneRecord() {
    console_.saveRegion(RECORD_TOP, RECORD_LEFT, RECORD_BOTTOM, RECORD_RIGHT);
    console_.drawBox(RECORD_TOP, RECORD_LEFT, RECORD_BOTTOM, RECORD_RIGHT);
    console_.showRecord(NO_RECORD_DELIMITER);
    console_.showRecord(WHOLE_FILE_QUESTION);
    console_.showCursor();
    // The choice is twice the key's index, so 2 and 4 mean yes, 6 and 8 no.
    const bool yes = console_.chooseKey(YES_NO_ONLY) <= LAST_YES;
    console_.hideCursor();
    console_.restoreRegion();
    return yes;
}

RETKA_MODULE_NAMESPACE_END
