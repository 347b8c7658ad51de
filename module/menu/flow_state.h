// Everything the function flow keeps between runs and between calls: the menu choices and
// the file selection.
#pragma once

#include "module/files/file_selection.h"
#include "module/menu/menu_state.h"

RETKA_MODULE_NAMESPACE_BEGIN

struct FlowState {
    MenuState menu;
    FileSelection selection;
    bool subdirectoryFilesListed = false; // the last run's walk found files
    bool outputWritten = false;           // the last export to a disk file wrote finds
};

RETKA_MODULE_NAMESPACE_END
