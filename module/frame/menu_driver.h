// Menu driving: highlight the current item, choose a key, unhighlight, and act by the key's
// handler. Letters choose their item and accept at once; Enter accepts the current item;
// the step keys move with wrap-around; Esc cancels.
#pragma once

#include "module/frame/console.h"

#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

enum class MenuAction : uint8_t { None, Choose, Accept, Previous, Next, Cancel };

struct MenuHandler {
    MenuAction action;
    uint8_t item; // for Choose
};

struct MenuDescriptor {
    uint8_t top, left, bottom, right; // the box; a bar with top == bottom draws none
    std::span<const ScreenText> titles;
    std::span<const ScreenText> helpLines;
    std::span<const HotLetterItem> items;
    KeyTable keys;
    std::span<const MenuHandler> handlers; // by twice the key index; entry 0 is never chosen
};

struct MenuChoice {
    bool accepted = false;
    uint16_t item = 0; // item index
};

// Draws the box (when the menu has one), the titles, the help lines and the items.
void showMenu(Console& console, const MenuDescriptor& menu);
// current is the item index x 2 and is kept by the caller between uses.
MenuChoice runMenu(Console& console, const MenuDescriptor& menu, uint16_t& current);
// A boxed menu that goes away again: the region under the box is saved before it is drawn
// and given back whether an item was chosen or the menu was cancelled.
MenuChoice runBoxedMenu(Console& console, const MenuDescriptor& menu, uint16_t& current);

RETKA_MODULE_NAMESPACE_END
