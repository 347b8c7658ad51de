// qvdw3's command line: drive mappings as qv takes them, --help and --version.
//
//   /D:X=dir    map drive X: (C to Z) to a host directory (C: is the start directory)
#pragma once

#include "platform/drive_options.h"

#include <string>
#include <vector>

namespace retka::dw3conv {

using DriveOption = platform::DriveOption;

struct Dw3Options {
    bool help = false;
    bool version = false;
    std::vector<DriveOption> drives;
    std::string error; // what did not parse
};

Dw3Options parseDw3CommandLine(const std::vector<std::string>& arguments);

std::string dw3UsageText();

} // namespace retka::dw3conv
