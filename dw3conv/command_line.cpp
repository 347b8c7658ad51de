/*
 * Turns the argument words into options and holds the help text. Every word is looked at, even
 * after an error, so the caller must check error, help and version and decide which comes first.
 */
#include "dw3conv/command_line.h"

#include <cctype>

namespace retka::dw3conv {

Dw3Options parseDw3CommandLine(const std::vector<std::string>& arguments) {
    Dw3Options options;
    for (const std::string& word : arguments) {
        if (word == "--help") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (platform::takeDriveOption(word, "qvdw3", options.drives, options.error)) {
            // /D:X=directory
        } else {
            // A later unknown word replaces the message of an earlier one.
            options.error = "qvdw3: unknown option " + word + " (see qvdw3 --help)";
        }
    }
    return options;
}

std::string dw3UsageText() {
    // The raw string prints as it stands, line breaks included, so changes to its layout show on
    // the screen.
    return R"(usage: qvdw3 [/D:X=directory]...

qvdw3 copies a DisplayWrite 3 batch file (normally DW3.BAT) to DWG.BAT in the same
directory, leaving out every line that holds a KQE command, so that DisplayWrite can run
beside Retka. It asks where DisplayWrite is kept and for the batch file's name; the current
directory is drive C:. The batch file read is never changed; Esc at any prompt ends qvdw3
with nothing written.

Options:
  /D:X=directory   map drive X: (C to Z) to a directory
  --help           print this text
  --version        print the version

Example:
  qvdw3 /D:D=/srv/dw3
)";
}

} // namespace retka::dw3conv
