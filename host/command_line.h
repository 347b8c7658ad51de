// qv's own options, and the rest of its command line, which goes to the module as the
// command tail of the program segment prefix.
//
//   /N          run the module once, not resident
//   /S          load the build without the file-management utilities
//   /SS         load the smallest build: no file list, export or printing either
//   /D:X=dir    map drive X: to a host directory (C: is the start directory by default)
//   /P:file     the printer writes into a host file (by default PRN in the start directory)
//   /PC:command the printer pipes into a command, its words split at blanks, run without a
//               shell (for example /PC:"lp -d office")
//   /U          write export files in UTF-8 instead of the PC's code page
//   /H          after a run without a screen, list the host file of every file with finds
//   --help      print the usage
//   --version   print the version
//   -- PROGRAM ARGS...  the program to run resident instead of the shell
#pragma once

#include "platform/drive_options.h"

#include <string>
#include <vector>

namespace retka::host {

using DriveOption = platform::DriveOption;

struct HostOptions {
    bool nonResident = false;
    bool reducedBuild = false;  // /S
    bool smallestBuild = false; // /SS: no file list, export or printing either
    bool utf8Export = false;    // /U
    bool findMap = false;       // /H
    bool help = false;          // --help: the usage, and nothing run
    bool version = false;       // --version: the version, and nothing run
    std::vector<DriveOption> drives;
    std::string printerFile;                 // /P:file; empty: PRN in the start directory
    std::vector<std::string> printerCommand; // /PC:command, as its words
    // As DOS would hand it over: a blank before each word. A word with a blank in it goes in
    // quotes (its own quotes doubled) unless it begins with a quote.
    std::string commandTail;
    std::vector<std::string> program; // after --: run resident instead of $SHELL
    std::string error;                // a host option that does not parse
};

HostOptions parseCommandLine(const std::vector<std::string>& arguments);

} // namespace retka::host
