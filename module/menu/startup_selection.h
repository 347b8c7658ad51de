// The file selection of the start-up run (function code 9 while a command-line request
// waits): the request runs once, on every file of the command line's path (and of all its
// subdirectories with /A), with the command line's function, without asking anything.
#pragma once

#include "module/frame/frame.h"
#include "module/frame/path_dialog.h"
#include "module/menu/flow_state.h"
#include "module/search/search_request.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// What the run over the files needs once the files are chosen.
struct StartupRun {
    bool filesChosen = false; // false: the directory could not be read
    uint8_t outputMode = MODE_VIEW;
    uint8_t exportKind = 0; // with output mode 3: 2 disk file, 4 printer
    PathScope scope = PathScope::AllFilesCurrentDirectory;
    std::string path;                       // "X:\DIR\": the command line's, or the default
    const SearchRequest* request = nullptr; // the text step's compiled request
    bool batch = false;                     // batch_run: the call ends after the run
    bool unattended = false; // nobody at the console: the summary is shown, not answered
};

// Resets startup_mode to 0, sets the output mode, export kind and function name, reads the
// path's directory into the file table and selects every entry, as Alt-F or Alt-A would.
StartupRun selectStartupFiles(Frame& frame, FlowState& flow);

RETKA_MODULE_NAMESPACE_END
