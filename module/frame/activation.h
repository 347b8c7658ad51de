// One execution context per activation of the module: a stack of its own that control is
// switched to and from on the caller's thread, so that a paused function keeps its whole
// stack and goes on exactly where it stopped at a later call. Only one side runs at any time,
// and no other thread is ever woken: a hand-off is a switch of stacks, not of threads.
#pragma once

#include <cstddef>
#include <functional>
#include <ucontext.h>

namespace retka::module {

class Activation {
public:
    enum class State { NotStarted, Running, Parked, Finished };

    Activation() = default;
    ~Activation();
    Activation(const Activation&) = delete;
    Activation& operator=(const Activation&) = delete;

    // Runs the body on the context's own stack; returns when it parks or finishes.
    void start(std::function<void()> body);
    // Continues a parked body; returns when it parks again or finishes.
    void resume();
    // From inside the body: hand control back to whoever started or resumed it.
    void park();

    State state() const { return state_; }
    bool parked() const { return state() == State::Parked; }
    bool finished() const { return state() == State::Finished; }
    // The body ended because its input ran out for good (abandonActivation).
    bool abandoned() const { return abandoned_; }

    // The activation whose body is running now, or none outside every body.
    static Activation* current();

private:
    static void entry(unsigned high, unsigned low);
    void run();
    void enter();

    std::function<void()> body_;
    bool cancelled_ = false;
    bool abandoned_ = false;
    State state_ = State::NotStarted;
    Activation* outer_ = nullptr; // the activation that was running when this one was entered
    ucontext_t caller_{}, own_{};
    void* stack_ = nullptr;
    // For the address sanitizer: the stack being left at each switch.
    const void* callerBottom_ = nullptr;
    size_t callerSize_ = 0;
};

} // namespace retka::module
