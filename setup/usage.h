// What `setqv --help` and `setqv --version` print.
#pragma once

#include <string>

namespace retka::setup {

std::string usageText();
std::string versionText();

} // namespace retka::setup
