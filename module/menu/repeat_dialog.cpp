/*
 * Shows a boxed menu of two or three items and loops until a key picks one or Esc leaves. Each
 * round repaints the items with the current one highlighted, turns the key into a Key value, and
 * either moves the highlight or settles an item index. The index selects the RepeatChoice, while
 * the key itself decides whether the output mode is to be cleared. The screen under the box is
 * saved first and put back on both ways out.
 */
#include "module/menu/repeat_dialog.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// clang-format off
constexpr ScreenText TITLE = {8, 31, " REPEAT "};
constexpr ScreenText HELP[] = {{17, 25, "Esc  : Cancel"}, {18, 25, "Enter: Execute"},
                               {19, 25, "Alt-N: New VIEW option"}};

struct RepeatItem {
    ScreenText first;
    ScreenText second; // text nullptr: a one-line item
};
constexpr RepeatItem BROWSE_ITEMS[] = {
    {{10, 22, "A. Pick new files"}, {0, 0, nullptr}},
    {{12, 22, "B. Repeat same files"}, {0, 0, nullptr}},
};
constexpr RepeatItem SEARCH_ITEMS[] = {
    {{10, 22, "A. Pick new files only"}, {0, 0, nullptr}},
    {{12, 22, "B. Change text to Go For,"}, {13, 25, "use same files."}},
    {{14, 22, "C. Change text to Go For,"}, {15, 25, "use files with finds only."}},
};

// Keys by twice their index: a, A, b, B, c, C, Enter, Esc, then Alt-A, Alt-B, Alt-C, Alt-N,
// Up, Down.
constexpr KeyTable KEYS = {"aAbBcC\x0D\x1B", "\x1E\x30\x2E\x31\x48\x50"};
enum class Key : uint8_t { None, A, B, C, Enter, Esc, AltA, AltB, AltC, AltN, Up, Down };
// Halving what chooseKey gives indexes this table: "B" is the fourth key, gives 8, and entry 4 is
// Key::B. Slot 0 is None, so there is one entry more than there are keys. A new key needs its
// entry at the matching place here.
constexpr Key KEY_OF[] = {Key::None, Key::A, Key::A, Key::B, Key::B, Key::C, Key::C,
                          Key::Enter, Key::Esc, Key::AltA, Key::AltB, Key::AltC, Key::AltN,
                          Key::Up, Key::Down};
// clang-format on
static_assert(std::size(KEY_OF) == KEYS.size() + 1);

void paintLine(Console& console, const ScreenText& text, bool highlighted) {
    if (text.text == nullptr) return;
    console.setCursor(text.row, text.column);
    for (const char* p = text.text; *p != 0; ++p) {
        console.putCharacterWithAttribute(static_cast<uint8_t>(*p), highlighted
                                                                        ? console.colours.highlight
                                                                        : console.colours.interior);
    }
}

} // namespace

// The highlight covers the item's whole line (and its second line), blanks included.
RepeatAnswer runRepeatDialog(Frame& frame, uint8_t outputMode, bool itemC) {
    Console& console = frame.console;
    std::span<const RepeatItem> items = SEARCH_ITEMS;
    if (outputMode == MODE_BROWSE) items = BROWSE_ITEMS;
    // Browsing has two items whatever itemC says. Otherwise item C is dropped from the end, which
    // keeps A and B at indexes 0 and 1, as CHOICES expects.
    if (outputMode != MODE_BROWSE && !itemC) items = items.first(2);
    const int count = static_cast<int>(items.size());
    static constexpr RepeatChoice CHOICES[] = {RepeatChoice::PickNewFiles, RepeatChoice::SameFiles,
                                               RepeatChoice::FilesWithFinds};

    console.saveRegion(8, 19, 20, 52);
    console.drawBox(8, 19, 20, 52);
    console.showRecord(TITLE);
    for (const auto& help : HELP) console.showHelpLine(help);
    int current = 0;
    RepeatAnswer answer;
    for (;;) {
        for (int i = 0; i < count; ++i) {
            paintLine(console, items[i].first, i == current);
            paintLine(console, items[i].second, i == current);
        }
        Key key = KEY_OF[console.chooseKey(KEYS) / 2];
        int chosen = -1;
        switch (key) {
        case Key::A:
        case Key::AltA: chosen = 0; break;
        case Key::B:
        case Key::AltB: chosen = 1; break;
        case Key::C:
        // With only two items C gives -1, and the loop waits for another key.
        case Key::AltC: chosen = count > 2 ? 2 : -1; break;
        case Key::Enter:
        case Key::AltN: chosen = current; break;
        // The untouched answer still holds its defaults, Cancelled and false.
        case Key::Esc: console.restoreRegion(); return answer;
        // Adding count first keeps the remainder from going negative: from 0 with three items, (0
        // + 3 - 1) % 3 gives 2, the last item.
        case Key::Up: current = (current + count - 1) % count; break;
        case Key::Down: current = (current + 1) % count; break;
        case Key::None: break;
        }
        if (chosen < 0) continue;
        answer.choice = CHOICES[chosen];
        // Alt-N takes the highlighted item just as Enter does and differs only in setting this
        // flag.
        answer.clearOutputMode =
            key == Key::AltA || key == Key::AltB || key == Key::AltC || key == Key::AltN;
        console.restoreRegion();
        return answer;
    }
}

RETKA_MODULE_NAMESPACE_END
