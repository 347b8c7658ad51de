// The resident program's command tail taken apart: the options, the quoted search text and
// the path, as typed. Nothing here looks at the machine; the command-line request checks the
// path and acts on the rest.
#pragma once

#include "module/frame/module_state.h"
#include "module/search/search_request.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

// How much text the export writes with each find (/C, /CD, /CI).
enum class RangeKind : uint8_t { NotGiven, Lines, Delimited, IndexOnly };

struct CommandLineRange {
    RangeKind kind = RangeKind::NotGiven;
    uint8_t lines = 0;
    std::string digits;      // /C: the one or two digits as typed, for display
    uint8_t delimiter = '|'; // /CD
};

// An item of the OUTPUT box, chosen by its letter after /V.
struct OutputChoice {
    uint8_t item = 0; // the box's item in this build
    uint8_t outputMode = 0;
    uint8_t exportKind = 0; // 2 write to disk file, 4 print (output mode 3 only)
};

// A quoted text and the field of the text step it fills.
struct CommandLineText {
    int field = 0;
    std::string text;
};

struct CommandLineOptions {
    bool allSubdirectories = false;     // /A
    std::optional<Exactness> exactness; // /E then U, A or J
    std::optional<OutputChoice> output; // /V then V, W, P, S or B
    std::optional<uint8_t> filterMode;  // /F then T, A or W: 0, 1 or 2
    CommandLineRange range;             // /C, /CD, /CI
    std::string outputFile;             // /O
    bool append = false;                // /+
    std::optional<std::string> text;    // between the quotes: at most 20 characters
    // Every quoted text in its field: the first in field 0, each further one in the next field
    // (Group 1's four, then Group 2's), or from Group 2's first after /G.
    std::vector<CommandLineText> texts;
    std::optional<LogicOperator> logicOperator; // /L then A, N or O; NEARBY by /W
    std::optional<Proximity> proximity;         // /W then digits, or /WD then a delimiter
    int nextField = 0;                          // the field the next quoted text fills
    std::optional<std::string> path;            // the first word that is neither option nor text
    // Not acted on, for a run that has nobody to show it to: options as typed that are not
    // options or not wholly understood (/Q, /VX, /C123), and a text cut at 20 characters.
    std::vector<std::string> notUnderstood;
    bool textCut = false;
};

// What the start-up run and the export take from the command line, acted on.
struct CommandLineRequest {
    bool allSubdirectories = false; // /A: the start-up run walks the subdirectories
    uint8_t outputMode = MODE_VIEW; // the start-up run's function
    uint8_t exportKind = 0;         // with output mode 3: 2 disk file, 4 printer
    CommandLineRange range;         // /C, /CD, /CI, for the export
    std::string outputFile;         // /O as typed, when it was opened
};

// Option letters and their values in either case. A letter that does not belong to its
// option leaves the option unset; W and P after /V exist only where the build can export.
CommandLineOptions parseCommandTail(std::string_view tail);

RETKA_MODULE_NAMESPACE_END
