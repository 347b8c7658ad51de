/*
 * Builds the help and version texts as fresh strings and prints nothing itself, leaving the output
 * to the caller.
 */
#include "setup/usage.h"

namespace retka::setup {

std::string usageText() {
    // The text starts right after the opening parenthesis, so no blank line comes first. It may
    // hold quotes and parentheses, but a closing parenthesis directly followed by a quote would
    // end the literal early.
    return R"(usage: setqv [--help | --version]

setqv changes Retka's settings: the programs you use with it and their settings, the command
key, the search buffer size and the most files that can be marked, the colours, which files
directory listings show, and the printer options.

It edits QV.EXE in the current directory when there is one; otherwise your own copy in
$XDG_CONFIG_HOME/retka (default ~/.config/retka), which it first copies from the installed
QV.EXE when you have none yet. The program profiles and your selection are kept in QV.USR
beside that QV.EXE.

Choose an option by its letter or with the arrows and Enter. "J. Save Changes and Exit to DOS"
writes both files (each as a whole new file that replaces the old one only when it is safely
on the disk); Esc leaves without changing anything. qv reads the new settings when it starts:
it finds your own copy by itself; for a QV.EXE elsewhere, set RETKA_HOME to its directory.

Exit status: 0; 1 when the settings could not be saved (the old files are then kept) or the
installed QV.EXE could not be copied; 2 for any other argument.

  --help      print this text
  --version   print the version
)";
}

std::string versionText() {
    // Starting from a std::string makes each + append; two bare literals could not be added.
    return std::string("setqv (Retka) ") + RETKA_VERSION + "\n";
}

} // namespace retka::setup
