#include "host/resident/write_queue.h"

#include <cerrno>
#include <unistd.h>

namespace retka::host {

bool WriteQueue::flush(int fd) {
    while (!empty()) {
        ssize_t written = ::write(fd, pending_.data() + sent_, pending_.size() - sent_);
        if (written > 0) {
            sent_ += static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        return false;
    }
    // Keep the buffer from growing without end once it has been sent.
    if (sent_ > 0 && (empty() || sent_ > 65536)) {
        pending_.erase(0, sent_);
        sent_ = 0;
    }
    return true;
}

} // namespace retka::host
