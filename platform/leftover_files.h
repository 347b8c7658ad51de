// Host files that must not outlive the process: removed when it ends by exit or by a signal
// that ends it (a request to stop, a hangup when the terminal goes away, a crash). The table
// is process-wide because a signal handler can reach nothing else.
#pragma once

#include <string>

namespace retka::platform {

// Until forgotten, the file is removed at any end of the process. False when the table is full.
bool keepAsLeftover(const std::string& hostPath);
void forgetLeftover(const std::string& hostPath);
// Async-signal-safe.
void removeLeftovers();

} // namespace retka::platform
