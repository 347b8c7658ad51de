/*
 * Queues key codes in arrival order and turns to the source for more input.
 */
#include "platform/keyboard.h"

namespace retka::platform {

bool Keyboard::push(KeyCode key) {
    if (queue_.size() >= BUFFER_KEYS) return false;
    queue_.push_back(key);
    return true;
}

KeyCode Keyboard::read() {
    // A wait can end on a clock tick without a key, so the queue is checked again.
    while (queue_.empty()) {
        if (source_ == nullptr) return 0; // nothing can ever arrive
        source_->waitForKeys();
    }
    KeyCode key = queue_.front();
    queue_.pop_front();
    return key;
}

bool Keyboard::keyWaiting() {
    if (queue_.empty() && source_ != nullptr) source_->pollKeys();
    return !queue_.empty();
}

void Keyboard::flush() {
    // Polling first brings in pending input, so it's discarded too.
    if (source_ != nullptr) source_->pollKeys();
    queue_.clear();
}

} // namespace retka::platform
