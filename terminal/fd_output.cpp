/*
 * Sends bytes to a file descriptor with a retrying write loop, which the sink wraps for its
 * callers.
 */
#include "terminal/fd_output.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace retka::terminal {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EAGAIN) {
            // A non-blocking terminal that is full: wait until it takes more.
            pollfd ready{fd, POLLOUT, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        // A write that returns 0 also ends here, so the loop cannot spin without progress.
        return false;
    }
    return true;
}

OutputSink fdSink(int fd) {
    // Only the number is captured: the descriptor must stay open while the sink is used.
    return [fd](std::string_view bytes) { writeAll(fd, bytes); };
}

} // namespace retka::terminal
