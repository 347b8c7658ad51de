// Bytes on their way to a descriptor that may not take them all at once (a child that reads
// slowly): what does not fit waits here, and qv never blocks on it.
#pragma once

#include <string>
#include <string_view>

namespace retka::host {

class WriteQueue {
public:
    void append(std::string_view bytes) { pending_.append(bytes); }
    bool empty() const { return sent_ == pending_.size(); }
    size_t size() const { return pending_.size() - sent_; }
    std::string_view pending() const { return std::string_view(pending_).substr(sent_); }
    // Writes what the descriptor takes now; false when it is closed or broken.
    bool flush(int fd);

private:
    std::string pending_;
    size_t sent_ = 0;
};

} // namespace retka::host
