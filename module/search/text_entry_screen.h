// The text-entry screen (" ENTER TEXT TO GO FOR "): what it shows, drawn from the request
// as typed.
#pragma once

#include "module/frame/console.h"
#include "module/search/search_request.h"

RETKA_MODULE_NAMESPACE_BEGIN

// The window, its title, rule and help lines, the field lines, operator, exactness and the
// insert indicator.
void showEntryScreen(Console& console, const SearchEntry& entry, bool insert);
// The line that holds the field: its lead-in, both fields, the separator.
void showFieldLine(Console& console, const SearchEntry& entry, int field);
void showAllFieldLines(Console& console, const SearchEntry& entry);
void showOperator(Console& console, LogicOperator logicOperator);
void showExactness(Console& console, Exactness exactness);
void showEntryInsertIndicator(Console& console, bool insert);
// The cursor on a position of a field.
void placeFieldCursor(Console& console, int field, int position);

RETKA_MODULE_NAMESPACE_END
