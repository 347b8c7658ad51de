/*
 * Keeps the whole command-line help as one compile-time constant and hands out a read-only view of
 * it, so that printing, and the choice of output stream, are left to the caller.
 */
#include "host/usage.h"

namespace retka::host {

namespace {

// A raw literal: quotes, backslashes and line breaks stand for themselves, so 'C:\DOCS' needs no
// doubled backslash, and indentation added to a line here would show in the output. The text
// starts right after the opening parenthesis, so no empty line leads it, and it ends with a line
// break, so the caller need not add one. A closing parenthesis followed directly by a double quote
// would end the literal early. Figures such as the 20 characters of a search text or the 5 lines
// of a bare /W are plain words here, tied to no constant; change them by hand along with the
// behavior.
constexpr std::string_view USAGE =
    R"(usage: qv [/N] [/S | /SS] [/U] [/H] [/D:X=directory]... [/P:file | /PC:command] [request]...
          [-- PROGRAM ARGS...]

qv stays resident: it runs your shell ($SHELL, else /bin/sh), or the PROGRAM after --, in
this terminal, and the hot key (Alt-R as delivered: the settings' command key) opens the
Retka search module over it. Text exported to "Current Program" is typed into the program.
qv ends when the program ends, with its exit status (127: it could not be started). The
current directory is drive C:.
Its settings are the first QV.EXE found in $RETKA_HOME, $XDG_CONFIG_HOME/retka
(~/.config/retka), beside the qv program, and in share/retka of its installation.

qv's own options:
  /N               run the module once, not resident
  /S               load the build without the file utilities
  /SS              load the smallest build: no file utilities, file list, export or
                   printing; Enter in the drive\path dialog takes every file there
  /D:X=directory   map drive X: (C to Z) to a directory
  /P:file          the printer writes into this file (default: PRN in the start directory)
  /PC:command      the printer pipes into the command, its words split at blanks and run
                   without a shell, as /PC:"lp -d office"
  /U               write export files in UTF-8 instead of the PC's code page (437)
  /H               after a run without a screen, list on standard output the DOS name
                   and the host file of every file with finds, a tab between them
  -- PROGRAM ARGS  run the program resident instead of the shell (not with /N)
  --help           print this text
  --version        print the version

Texts and paths typed in the shell are UTF-8 and go to the module in code page 437; a
character that code page lacks is refused (status 2). Host names that are not 8.3 names
are shown by aliases such as QUARTE~1.TXT; in a terminal the window title shows the host
file under the cursor or being viewed while the module is up.

The rest of the command line presets the search module (letters in either case). Its words
are joined by single blanks; a word with a blank in it is put in double quotes unless it
begins with one:
  "text"           the search text, at most 20 characters; "" inside stands for one
                   quote. With /N the search runs at once. The shell takes quotes away:
                   a text of one word keeps them as '"word"'. Further texts fill the next
                   fields: Group 1's four, then Group 2's
  /G               the texts after it go to Group 2
  /LA /LN /LO      the operator between the groups: AND, NOT, OR
  /Wn /WDx         NEARBY: within n lines (one or two digits; /W alone: 5), or within the
                   record delimited by the character x (| without one)
  path             where to search: C:\DOCS, DOCS (below the current directory),
                   DOCS\*.TXT (those files only); quote it from the shell
  /A               search every file of the path and of all its subdirectories
  /EU /EA /EJ      exactness: upper and/or lower case, almost the way it appears,
                   just the way it appears
  /VV /VW /VP /VS /VB
                   view each find on screen, write all finds to disk file, print all
                   results, summarize results, browse without searching
  /FT /FA /FW      only text files, all files, only the program's specified extension
  /Cn              export n lines (one or two digits) above and below each find
  /CDx             export the record delimited by the character x (| without one)
  /CI              export an index of the finds only
  /O file          with /N, a search text and /VW: write the finds to the file and end
  /+               with /O: add to the file when it exists

Resident, qv needs a terminal on standard input and output (else it exits with status 2).
With either redirected, qv /N runs without a screen: it writes the output file and exits
with status 0. Notices go to standard error; when the module would wait for a key, the
screen's text goes to standard error and qv exits with status 1 (2: a bad qv option).

Examples:
  qv
  qv -- vim notes.txt
  qv /N
  qv /N /VS "garden tools" 'C:\DOCS'
  qv /N /EJ '"Retka"' 'LETTERS\*.DOC'
  qv /N /VW /C2 '"invoice"' 'C:\LETTERS' /O FOUND.QVD /+ < /dev/null
  qv /N /VW /O 'C:\OUT.QVD' /CI '"word"'
  qv /N /VP /PC:"lp -d office" '"minutes"'
  qv /N /VW /CI /O HITS.QVD '"garden"' /G '"tools"' /W3 < /dev/null
  qv /N /U /H /VW /C1 /O 'C:\OUT.QVD' '"café"' < /dev/null
  qv /D:E=/srv/archive /N /A /VS "minutes" 'E:\'
)";

} // namespace

// The view refers to the literal itself, which lasts as long as the program, so a caller may keep
// it and has nothing to free. The constant is fixed at compile time, so the call also works while
// other static objects are still being set up.
std::string_view usageText() {
    // Copies a pointer and a length, not the text. The length was counted at compile time up to
    // the first NUL, so a NUL character put into the text would cut off the help from there on.
    return USAGE;
}

} // namespace retka::host
