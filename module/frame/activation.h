// One execution context per activation of the module: a thread of its own that hands control
// back and forth with its caller, so that a paused function keeps its whole stack and goes on
// exactly where it stopped at a later call. Only one side runs at any time.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace retka::module {

class Activation {
public:
    enum class State { NotStarted, Running, Parked, Finished };

    Activation() = default;
    ~Activation();
    Activation(const Activation&) = delete;
    Activation& operator=(const Activation&) = delete;

    // Runs the body on the context's own thread; returns when it parks or finishes.
    void start(std::function<void()> body);
    // Continues a parked body; returns when it parks again or finishes.
    void resume();
    // From inside the body: hand control back to whoever started or resumed it.
    void park();

    State state() const;
    bool parked() const { return state() == State::Parked; }
    bool finished() const { return state() == State::Finished; }
    // The body ended because its input ran out for good (abandonActivation).
    bool abandoned() const {
        std::lock_guard lock(mutex_);
        return abandoned_;
    }

    // The activation whose thread is running now, or none on a caller's own thread.
    static Activation* current();

private:
    void handOverAndWait(bool toBody, std::unique_lock<std::mutex>& lock);
    void run(std::function<void()> body);

    mutable std::mutex mutex_;
    std::condition_variable turn_;
    bool bodyTurn_ = false;
    bool cancelled_ = false;
    bool abandoned_ = false;
    State state_ = State::NotStarted;
    std::thread thread_;
};

} // namespace retka::module
