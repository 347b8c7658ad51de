// qv resident: the child program runs in a pseudo-terminal and feels as if it ran in the
// terminal itself; the hot key calls the module over its screen; text the module hands back
// is typed into it. One thread, one poll() loop.
#pragma once

#include "host/resident/child_keys.h"
#include "host/resident/child_process.h"
#include "host/resident/child_screen.h"
#include "host/resident/leaving_keys.h"
#include "host/resident/screen_painter.h"
#include "host/resident/sequence_boundary.h"
#include "host/resident_program.h"
#include "terminal/key_decoder.h"
#include "terminal/session.h"
#include "terminal/terminal_input.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace retka::host {

class ResidentHost {
public:
    ResidentHost(platform::Machine& machine, ResidentProgram& program);
    ~ResidentHost();

    // Runs the command (the shell when empty) until it ends; the exit status for qv.
    int run(std::vector<std::string> command);

    // Told as each call of the module begins (true) and ends (false).
    std::function<void(bool entering)> onModule;

private:
    using Clock = std::chrono::steady_clock;
    struct PendingKey {
        std::optional<ChildKey> key;
        platform::KeyCode bios = 0; // what the PC keyboard would have given, for the hot key
    };

    void passThrough();
    void readTerminal();
    void takeUserKey(const TermKeyKey& key);
    bool readChild(bool toTerminal);
    void onResize();
    void onChildSignal();
    void typeDue();
    int typingWaitMs() const;
    void hotKey();
    void activate(uint16_t code);
    uint16_t withModule(const std::function<uint16_t()>& call);
    void queueTransfer();
    settings::Profile targetProfile() const;
    void leave();

    platform::Machine& machine_;
    ResidentProgram& program_;
    terminal::TerminalSession session_;
    std::string term_;
    ChildProcess child_;
    std::unique_ptr<ChildScreen> screen_;
    std::unique_ptr<ScreenPainter> painter_;
    std::unique_ptr<terminal::KeyDecoder> moduleDecoder_;
    std::unique_ptr<terminal::TerminalInput> moduleInput_;
    TermKey* termkey_ = nullptr;
    bool keyPartial_ = false; // libtermkey holds the start of a sequence
    SequenceBoundary boundary_;
    bool dropUntilBoundary_ = false;
    int cursorReportsTaken_ = 0;       // the terminal's answers to the child's requests, dropped
    bool terminalMatchesChild_ = true; // a resize lets the terminal and the model part
    PageBaseline baseline_{};
    int signalPipe_[2] = {-1, -1};
    std::string childOutput_; // one wake's reads from the child, bounded

    // Keys on their way into the child: a transfer's first, the user's behind them.
    std::deque<ChildKey> typing_;
    std::deque<PendingKey> userBacklog_;
    Clock::time_point nextKeyAt_{};
    int keyDelayMs_ = 0;
    bool transferGoesOn_ = false; // after the typing, the module is called for more
    bool transferring_ = false;
    bool afterReturn_ = false;
    Clock::time_point noticeUntil_{};
    bool noticeShown_ = false;
    bool childOutputEnded_ = false;
    bool quit_ = false;
    bool moduleUp_ = false;
    LeavingKeys leavingKeys_{machine_.keyboard};
};

} // namespace retka::host
