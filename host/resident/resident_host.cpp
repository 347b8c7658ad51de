#include "host/resident/resident_host.h"

#include "host/resident_memory.h"
#include "terminal/bios_keys.h"
#include "terminal/fd_output.h"
#include "terminal/renderer.h"
#include "terminal/terminal_audience.h"
#include "terminal/terminal_family.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace retka::host {

namespace {

// clang-format off
enum : uint16_t { RESULT_MORE_TEXT = 1, RESULT_LAST_TEXT = 2, RESULT_OPTIONS = 8,
                  RESULT_LAST_RETURN = 15 };
enum : uint16_t { CODE_CONTINUE_TRANSFER = 1, CODE_ACTIVATE = 9 };
// clang-format on

constexpr int NOTICE_MS = 2000;
// Keys wait while this much is still on its way to the child: a slow reader is not flooded.
constexpr size_t TYPING_AHEAD_BYTES = 4096;
constexpr size_t CHILD_READ_BYTES = 65536;
constexpr int CHILD_READS_PER_WAKE = 16;
constexpr size_t CHILD_OUTPUT_BYTES = 256 * 1024;

// The child's end is told by a byte in this pipe; a signal handler can do no more.
int childSignalWrite = -1;

void onChildSignal(int) {
    int savedErrno = errno;
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(childSignalWrite, &byte, 1);
    errno = savedErrno;
}

std::string terminalType() {
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != 0 ? term : "xterm";
}

} // namespace

ResidentHost::ResidentHost(platform::Machine& machine, ResidentProgram& program)
    : machine_(machine), program_(program) {}

ResidentHost::~ResidentHost() {
    leave();
    if (termkey_ != nullptr) termkey_destroy(termkey_);
    if (signalPipe_[0] >= 0) {
        ::signal(SIGCHLD, SIG_DFL);
        childSignalWrite = -1;
        ::close(signalPipe_[0]);
        ::close(signalPipe_[1]);
    }
}

void ResidentHost::leave() {
    if (!session_.entered()) return;
    machine_.keyboard.setSource(nullptr);
    machine_.idleHook = {};
    terminal::leaveUnattended(machine_);
    // A child that ended on the alternate screen (killed, say) leaves the terminal on it.
    if (screen_ && screen_->onAlternateScreen()) terminal::writeAll(STDOUT_FILENO, "\x1b[?1049l");
    session_.leave();
}

int ResidentHost::run(std::vector<std::string> command) {
    if (command.empty()) command = defaultShell();
    int columns = 80, rows = 25;
    terminal::terminalSize(STDOUT_FILENO, columns, rows);

    if (::pipe2(signalPipe_, O_NONBLOCK | O_CLOEXEC) == 0) {
        childSignalWrite = signalPipe_[1];
        struct sigaction action {};
        action.sa_handler = ::retka::host::onChildSignal;
        action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGCHLD, &action, nullptr);
    }
    std::string reason;
    if (!child_.start(command, columns, rows, reason)) {
        std::cerr << "qv: cannot run " << command.front() << ": " << reason << "\n";
        return 127;
    }
    term_ = terminalType();
    if (session_.enter(STDIN_FILENO, STDOUT_FILENO, term_, terminal::SessionScreen::Shared) !=
        terminal::SessionOutcome::Entered) {
        std::cerr << "qv: the terminal is in use\n";
        return 1;
    }
    screen_ = std::make_unique<ChildScreen>(columns, rows);
    painter_ = std::make_unique<ScreenPainter>(terminal::fdSink(STDOUT_FILENO));
    // The child starts on a clear screen, as its model does.
    terminal::writeAll(STDOUT_FILENO, "\x1b[0m\x1b[H\x1b[2J");

    termkey_ = termkey_new_abstract(term_.c_str(), TERMKEY_FLAG_UTF8);
    if (termkey_ != nullptr)
        termkey_set_canonflags(termkey_, termkey_get_canonflags(termkey_) | TERMKEY_CANON_DELBS);
    moduleDecoder_ = std::make_unique<terminal::KeyDecoder>(term_);
    moduleInput_ =
        std::make_unique<terminal::TerminalInput>(STDIN_FILENO, *moduleDecoder_, machine_.keyboard);
    moduleInput_->setBeforeWait([this] {
        screen_->toChild().flush(child_.masterFd());
        painter_->paintModule(*screen_, machine_.video, baseline_);
    });
    moduleInput_->watch(child_.masterFd(), [this] { readChild(false); });
    moduleInput_->watch(session_.resizeFd(), [this] { onResize(); });
    if (signalPipe_[0] >= 0) moduleInput_->watch(signalPipe_[0], [this] { onChildSignal(); });

    withModule([this] { return program_.initialise(); });
    passThrough();
    int status = child_.exitStatus();
    if (quit_) {
        child_.hangUp();
        status = 0;
    }
    leave();
    return status;
}

// The module's screen starts as the child's; the child's output goes on into its model.
uint16_t ResidentHost::withModule(const std::function<uint16_t()>& call) {
    const bool terminalAlternate = screen_->onAlternateScreen();
    baseline_ = pageFromChild(*screen_);
    uint8_t* page = machine_.video.at(machine_.video.displaySegment());
    std::copy(baseline_.begin(), baseline_.end(), page);
    machine_.video.touch();
    if (boundary_.atBoundary() && terminalMatchesChild_) {
        painter_->assumeShowsChild(*screen_);
    } else {
        // CAN ends the sequence the terminal is in; what it showed is drawn again.
        terminal::writeAll(STDOUT_FILENO, "\x18");
        painter_->invalidate();
    }
    // The module draws with absolute rows, plain characters, no mouse or paste reports.
    const TerminalModes drawing = forDrawing(boundary_.modes());
    terminal::writeAll(STDOUT_FILENO, modeChanges(boundary_.modes(), drawing));
    machine_.keyboard.flush();
    machine_.keyboard.setSource(moduleInput_.get());
    machine_.idleHook = [this] { moduleInput_->waitForKeys(); };
    terminal::attendOnTerminal(machine_, STDOUT_FILENO);
    if (onModule) onModule(true);
    moduleUp_ = true;
    uint16_t result = call();
    moduleUp_ = false;
    if (onModule) onModule(false);
    machine_.keyboard.setSource(nullptr);
    machine_.idleHook = {};
    terminal::leaveUnattended(machine_);
    // The child may have changed screens meanwhile: the terminal follows before the repaint.
    if (screen_->onAlternateScreen() != terminalAlternate) {
        terminal::writeAll(STDOUT_FILENO,
                           screen_->onAlternateScreen() ? "\x1b[?1049h" : "\x1b[?1049l");
        painter_->invalidate();
    }
    painter_->paintChild(*screen_, drawing, boundary_.modes());
    terminalMatchesChild_ = true;
    dropUntilBoundary_ = !boundary_.atBoundary();
    return result;
}

void ResidentHost::activate(uint16_t code) {
    uint16_t result = withModule([&] { return program_.call(code); });
    if (child_.ended()) return; // nothing left to show the options to or type into
    while (result == RESULT_OPTIONS) {
        uint16_t next = withModule([&] { return program_.optionsMenu(); });
        if (child_.ended()) return;
        if (next == 0) {
            quit_ = true;
            return;
        }
        result = withModule([&] { return program_.call(next); });
        if (child_.ended()) return;
    }
    if (result == RESULT_MORE_TEXT || result == RESULT_LAST_TEXT || result == RESULT_LAST_RETURN) {
        transferring_ = true;
        transferGoesOn_ = result == RESULT_MORE_TEXT;
        queueTransfer();
    }
}

settings::Profile ResidentHost::targetProfile() const {
    uint16_t slot = program_.segment.word(SETTINGS_BLOCK_AT + settings::BLOCK_TARGET_SLOT);
    if (slot < settings::BLOCK_PROFILE_SLOTS ||
        slot + settings::PROFILE_SIZE > settings::BLOCK_PROFILE_SLOTS_END) {
        slot = settings::BLOCK_PROFILE_SLOTS; // a damaged slot offset: the first slot
    }
    settings::Profile profile;
    for (size_t i = 0; i < settings::PROFILE_SIZE; ++i)
        profile.bytes[i] =
            program_.segment.byte(static_cast<uint16_t>(SETTINGS_BLOCK_AT + slot + i));
    return profile;
}

void ResidentHost::queueTransfer() {
    const settings::Profile profile = targetProfile();
    const bool inserting = childInserts(profile, *screen_);
    std::vector<ChildKey> keys =
        transferKeys(profile, inserting, transferText(program_.segment), afterReturn_);
    typing_.insert(typing_.end(), keys.begin(), keys.end());
    keyDelayMs_ = profile.pipingDelay();
    nextKeyAt_ = Clock::now();
}

int ResidentHost::typingWaitMs() const {
    if (typing_.empty() && !transferring_) return -1;
    if (screen_->toChild().size() > TYPING_AHEAD_BYTES) return -1; // POLLOUT wakes
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextKeyAt_ - Clock::now());
    return static_cast<int>(std::max<int64_t>(0, left.count()));
}

void ResidentHost::typeDue() {
    const Clock::time_point now = Clock::now();
    while (!typing_.empty() && now >= nextKeyAt_ &&
           screen_->toChild().size() <= TYPING_AHEAD_BYTES) {
        screen_->type(typing_.front());
        typing_.pop_front();
        if (keyDelayMs_ > 0) nextKeyAt_ = now + std::chrono::milliseconds(keyDelayMs_);
    }
    if (!typing_.empty() || !transferring_) return;
    if (transferGoesOn_) {
        transferGoesOn_ = false;
        activate(CODE_CONTINUE_TRANSFER);
        return;
    }
    transferring_ = false;
    afterReturn_ = false;
    // The keys the user typed meanwhile follow the text.
    while (!userBacklog_.empty() && !transferring_ && !quit_) {
        PendingKey pending = userBacklog_.front();
        userBacklog_.pop_front();
        const uint16_t hotKey =
            program_.segment.word(SETTINGS_BLOCK_AT + settings::BLOCK_COMMAND_KEY);
        if (pending.bios != 0 && pending.bios == hotKey)
            this->hotKey();
        else if (pending.key)
            screen_->type(*pending.key);
    }
}

void ResidentHost::takeUserKey(const TermKeyKey& key) {
    PendingKey pending{childKeyFromTermKey(key),
                       terminal::biosKeyCode(key, terminal::terminalFamily(term_))};
    if (key.type == TERMKEY_TYPE_UNKNOWN_CSI) {
        // The terminal brackets a paste (CSI 200 ~ ... CSI 201 ~) when the child asked for it.
        long arguments[4];
        size_t count = std::size(arguments);
        unsigned long command = 0;
        if (termkey_interpret_csi(termkey_, &key, arguments, &count, &command) == TERMKEY_RES_KEY &&
            command == '~' && count == 1 && (arguments[0] == 200 || arguments[0] == 201))
            pending.key = ChildKey{ChildKey::Kind::Paste, arguments[0] == 200 ? 1u : 0u};
    }
    if (noticeShown_) {
        noticeShown_ = false;
        painter_->paintChild(*screen_, boundary_.modes(), boundary_.modes());
    }
    if (transferring_ || !userBacklog_.empty()) {
        userBacklog_.push_back(pending);
        return;
    }
    const uint16_t hotKey = program_.segment.word(SETTINGS_BLOCK_AT + settings::BLOCK_COMMAND_KEY);
    if (pending.bios != 0 && pending.bios == hotKey) {
        this->hotKey();
        return;
    }
    if (pending.key) screen_->type(*pending.key);
}

void ResidentHost::hotKey() {
    if (child_.ended()) return; // qv is about to end with it
    if (screen_->columns() < platform::Video::COLUMNS || screen_->rows() < platform::Video::ROWS) {
        if (boundary_.atBoundary() && terminalMatchesChild_) {
            painter_->assumeShowsChild(*screen_);
        } else {
            terminal::writeAll(STDOUT_FILENO, "\x18");
            painter_->invalidate();
        }
        const TerminalModes& modes = boundary_.modes();
        terminal::writeAll(STDOUT_FILENO, modeChanges(modes, forDrawing(modes)));
        painter_->paintNotice(*screen_, terminal::TERMINAL_TOO_SMALL);
        terminal::writeAll(STDOUT_FILENO, modeChanges(forDrawing(modes), modes));
        noticeShown_ = true;
        noticeUntil_ = Clock::now() + std::chrono::milliseconds(NOTICE_MS);
        dropUntilBoundary_ = !boundary_.atBoundary();
        return;
    }
    activate(CODE_ACTIVATE);
}

void ResidentHost::readTerminal() {
    char bytes[4096];
    ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        // The terminal has gone: the child's line is hung up with it.
        quit_ = true;
        return;
    }
    if (count < 0 || termkey_ == nullptr) return;
    std::string typed(bytes, static_cast<size_t>(count));
    int expected = boundary_.cursorRequests() - cursorReportsTaken_;
    const int before = expected;
    dropCursorReports(typed, expected);
    cursorReportsTaken_ += before - expected;
    const bool childTakesMouse = boundary_.modes().mouse > 0;
    for (const InputPiece& piece :
         childTakesMouse ? splitMouseReports(typed) : std::vector<InputPiece>{{typed}}) {
        if (quit_) return;
        if (piece.mouseReport) {
            screen_->toChild().append(piece.bytes);
            continue;
        }
        termkey_push_bytes(termkey_, piece.bytes.data(), piece.bytes.size());
        TermKeyKey key;
        TermKeyResult result = TERMKEY_RES_NONE;
        while (!quit_ && (result = termkey_getkey(termkey_, &key)) == TERMKEY_RES_KEY)
            takeUserKey(key);
        keyPartial_ = !quit_ && result == TERMKEY_RES_AGAIN;
    }
}

bool ResidentHost::readChild(bool toTerminal) {
    // What the child has written is gathered first, up to a bound: one write to the terminal
    // and one pass of libvterm over it, which can then pass over more text that scrolls off.
    childOutput_.resize(CHILD_OUTPUT_BYTES);
    size_t filled = 0;
    for (int reads = 0; reads < CHILD_READS_PER_WAKE && filled < childOutput_.size(); ++reads) {
        ssize_t count = ::read(child_.masterFd(), childOutput_.data() + filled,
                               std::min(CHILD_READ_BYTES, childOutput_.size() - filled));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (count <= 0) {
            // EIO: every holder of the child's terminal has closed it.
            childOutputEnded_ = true;
            if (moduleInput_) moduleInput_->unwatch(child_.masterFd());
            break;
        }
        filled += static_cast<size_t>(count);
    }
    if (filled == 0) return false;
    std::string_view raw(childOutput_.data(), filled);
    const bool scrollsWhole = boundary_.atBoundary() && !boundary_.marginsMaySet();
    size_t start = 0;
    if (toTerminal && dropUntilBoundary_) {
        // The rest of a sequence begun while the module was up: the model has it, and the
        // terminal was drawn from the model; a mode it sets is set on its own.
        const TerminalModes before = boundary_.modes();
        while (start < raw.size() && !boundary_.atBoundary())
            boundary_.feed(raw.substr(start++, 1));
        dropUntilBoundary_ = !boundary_.atBoundary();
        terminal::writeAll(STDOUT_FILENO, modeChanges(before, boundary_.modes()));
    }
    boundary_.feed(raw.substr(start));
    if (toTerminal) terminal::writeAll(STDOUT_FILENO, raw.substr(start));
    if (scrollsWhole)
        screen_->feedScrolling(raw);
    else
        screen_->feed(raw);
    return true;
}

void ResidentHost::onResize() {
    int columns = screen_->columns(), rows = screen_->rows();
    if (!session_.takeResize() || !terminal::terminalSize(STDOUT_FILENO, columns, rows)) return;
    child_.resize(columns, rows);
    screen_->resize(columns, rows);
    // The terminal reflows in its own way: it is drawn from the model at the next chance.
    terminalMatchesChild_ = false;
    painter_->invalidate();
}

void ResidentHost::onChildSignal() {
    char bytes[64];
    while (::read(signalPipe_[0], bytes, sizeof bytes) > 0) {
    }
    child_.reap();
    if (moduleUp_ && child_.ended()) {
        // The module is left as the user would leave it, and qv ends with the child.
        machine_.keyboard.setSource(&leavingKeys_);
        machine_.idleHook = {};
    }
}

void ResidentHost::passThrough() {
    while (!quit_) {
        if (child_.ended() || childOutputEnded_) {
            // What the child wrote last is shown before qv goes.
            if (!childOutputEnded_) readChild(true);
            if (child_.ended()) break;
        }
        typeDue();
        screen_->toChild().flush(child_.masterFd());
        if (quit_) break;

        int timeout = typingWaitMs();
        auto shorter = [&timeout](int ms) { timeout = timeout < 0 ? ms : std::min(timeout, ms); };
        if (keyPartial_) shorter(termkey_get_waittime(termkey_));
        if (noticeShown_) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(noticeUntil_ - Clock::now());
            shorter(static_cast<int>(std::max<int64_t>(0, left.count())));
        }
        // The child has closed its terminal: only its end is waited for.
        if (childOutputEnded_) shorter(100);

        const int master = childOutputEnded_ ? -1 : child_.masterFd();
        short masterEvents = POLLIN;
        if (!screen_->toChild().empty()) masterEvents |= POLLOUT;
        pollfd fds[] = {
            {STDIN_FILENO, POLLIN, 0},
            {master, masterEvents, 0},
            {session_.resizeFd(), POLLIN, 0},
            {signalPipe_[0], POLLIN, 0},
        };
        int ready = ::poll(fds, std::size(fds), timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) {
            if (keyPartial_) {
                // A lone Esc, or a sequence cut short: it counts as it stands.
                TermKeyKey key;
                keyPartial_ = false;
                if (termkey_getkey_force(termkey_, &key) == TERMKEY_RES_KEY) takeUserKey(key);
            }
            if (noticeShown_ && Clock::now() >= noticeUntil_) {
                noticeShown_ = false;
                painter_->paintChild(*screen_, boundary_.modes(), boundary_.modes());
            }
            continue;
        }
        if (fds[3].revents & POLLIN) onChildSignal();
        if (fds[2].revents & POLLIN) onResize();
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) readChild(true);
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) readTerminal();
    }
}

} // namespace retka::host
