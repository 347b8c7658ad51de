/*
 * Draws a menu from its descriptor and turns keys into a choice. A key's doubled index, halved
 * again, picks the handler, whose action moves the highlight or ends the loop. The caller's
 * current carries the position, as item index x 2, from one key to the next and on to the next
 * use.
 */
#include "module/frame/menu_driver.h"

RETKA_MODULE_NAMESPACE_BEGIN

void showMenu(Console& console, const MenuDescriptor& menu) {
    if (menu.bottom > menu.top) console.drawBox(menu.top, menu.left, menu.bottom, menu.right);
    for (const auto& title : menu.titles) console.showRecord(title);
    for (const auto& help : menu.helpLines) console.showHelpLine(help);
    for (const auto& item : menu.items) console.showHotLetterItem(item);
}

MenuChoice runMenu(Console& console, const MenuDescriptor& menu, uint16_t& current) {
    const auto count = static_cast<uint16_t>(menu.items.size());
    for (;;) {
        // The menu needs at least one item and current must lie within the items, as neither is
        // checked here.
        const ScreenText& shown = menu.items[current / 2].record;
        console.highlightItem(shown.row, shown.column);
        uint16_t choice = console.chooseKey(menu.keys);
        console.unhighlightItem(shown.row, shown.column);
        const MenuHandler& handler = menu.handlers[choice / 2];
        uint16_t index = current / 2;
        switch (handler.action) {
        case MenuAction::Choose:
            // The chosen item is also remembered, so the next use starts on it.
            current = static_cast<uint16_t>(2 * handler.item);
            return {true, handler.item};
        case MenuAction::Accept: return {true, index};
        case MenuAction::Previous:
            // Adding count first keeps the step from going below 0: with 4 items, index 0 goes to
            // (0 + 4 - 1) % 4 = 3.
            current = static_cast<uint16_t>(2 * ((index + count - 1) % count));
            break;
        case MenuAction::Next: current = static_cast<uint16_t>(2 * ((index + 1) % count)); break;
        case MenuAction::Cancel: return {false, index};
        case MenuAction::None: break;
        }
    }
}

MenuChoice runBoxedMenu(Console& console, const MenuDescriptor& menu, uint16_t& current) {
    console.saveRegion(menu.top, menu.left, menu.bottom, menu.right);
    showMenu(console, menu);
    MenuChoice choice = runMenu(console, menu, current);
    console.restoreRegion();
    return choice;
}

RETKA_MODULE_NAMESPACE_END
