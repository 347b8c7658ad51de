// What the function that runs the viewer lends it: its own screen rows, the file-management
// utilities behind M, the NEARBY record question, the function's export with the current
// file's name and line codes; and how the viewing of one file ended.
#pragma once

#include "module/frame/frame.h"
#include "module/search/find_sink.h"
#include "module/search/formats/line_codes.h"

#include <functional>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

class ReviewExport;

struct ViewingHooks {
    // Rows 0-3 drawn again after the screen was left (a pause, a utility).
    std::function<void(Frame&)> drawRunScreen;
    // M: the utility chosen in the file-management box (output modes 6 to 10). Full build.
    std::function<void(Frame&, uint8_t utility)> fileManagement;
    ScanQuestions* questions = nullptr; // NEARBY with a record delimiter
    bool compressedFile = false;        // the box offers "Expand" instead of "comPress"
    // E and R mark and export (View); E exports the find (Write, Print). Without it E beeps.
    ReviewExport* exporting = nullptr;
    std::string path; // the file's full path and name, as the export names it
    LineCodes codes;  // its paragraph ends, as the export lays its lines out
};

// How a file was left, as the run over the files needs it: searched to its end (8000h), the
// next file (or a failure that skips the file), the rest of the directory, or the function
// stopped. A pause does not leave the file: the run is suspended inside it.
enum class ViewingEnd : uint8_t { EndOfFile, NextFile, SkipDirectory, Stop };

RETKA_MODULE_NAMESPACE_END
