// The keys that bring the module back when its program has gone: Esc, as the user would leave,
// and now and then N, the answer that does nothing to a yes-or-no question (which Esc does not
// answer).
#pragma once

#include "platform/keyboard.h"

namespace retka::host {

class LeavingKeys : public platform::KeySource {
public:
    explicit LeavingKeys(platform::Keyboard& keyboard) : keyboard_(keyboard) {}
    void pollKeys() override { give(); }
    void waitForKeys() override { give(); }

private:
    static constexpr platform::KeyCode ESC = 0x011B, N = 0x316E;
    static constexpr unsigned ESCAPES_BEFORE_NO = 6;
    void give() { keyboard_.push(++given_ % (ESCAPES_BEFORE_NO + 1) == 0 ? N : ESC); }

    platform::Keyboard& keyboard_;
    unsigned given_ = 0;
};

} // namespace retka::host
