/*
 * Shows the notices of a file scan, either for a fixed time or until a key is pressed.
 */
#include "module/search/scan_texts.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t TRUNCATION_TOP = 10, TRUNCATION_LEFT = 3, TRUNCATION_BOTTOM = 15,
                  TRUNCATION_RIGHT = 66;
} // namespace

void showScanNotice(Console& console, const ScreenText& notice) {
    console.showRecord(notice);
    console.waitTicks(SCAN_NOTICE_TICKS);
}

void showSearchTruncated(Console& console) {
    console.clearWindow(TRUNCATION_TOP, TRUNCATION_LEFT, TRUNCATION_BOTTOM, TRUNCATION_RIGHT,
                        console.colours.interior);
    for (const ScreenText& line : SEARCH_TRUNCATED) console.showRecord(line);
    // Keys typed ahead are dropped first, lest one dismiss the message unread.
    console.flushAndReadKey();
}

RETKA_MODULE_NAMESPACE_END
