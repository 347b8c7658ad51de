// What `qv --help` prints: qv's own options, the module's command-tail options, and
// examples.
#pragma once

#include <string_view>

namespace retka::host {

std::string_view usageText();

} // namespace retka::host
