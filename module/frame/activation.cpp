#include "module/frame/activation.h"
#include "module/frame/module_image.h"

namespace retka::module {

namespace {
thread_local Activation* runningActivation = nullptr;

// Unwinds a body whose context is being thrown away; caught only at the thread's top.
struct ActivationCancelled {};
// Ends a body whose input will never come; caught only at the thread's top.
struct ActivationAbandoned {};
} // namespace

Activation* Activation::current() { return runningActivation; }

Activation::~Activation() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Parked) {
        cancelled_ = true;
        handOverAndWait(true, lock);
    }
    lock.unlock();
    if (thread_.joinable()) thread_.join();
}

Activation::State Activation::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void Activation::handOverAndWait(bool toBody, std::unique_lock<std::mutex>& lock) {
    bodyTurn_ = toBody;
    turn_.notify_all();
    turn_.wait(lock, [&] { return bodyTurn_ != toBody; });
}

void Activation::run(std::function<void()> body) {
    runningActivation = this;
    {
        std::unique_lock lock(mutex_);
        turn_.wait(lock, [&] { return bodyTurn_; });
    }
    try {
        body();
    } catch (const ActivationCancelled&) {
        // the context was discarded while parked
    } catch (const ActivationAbandoned&) {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    std::lock_guard lock(mutex_);
    state_ = State::Finished;
    bodyTurn_ = false;
    turn_.notify_all();
}

void Activation::start(std::function<void()> body) {
    std::unique_lock lock(mutex_);
    state_ = State::Running;
    thread_ = std::thread([this, b = std::move(body)]() mutable { run(std::move(b)); });
    handOverAndWait(true, lock);
}

void Activation::resume() {
    std::unique_lock lock(mutex_);
    if (state_ != State::Parked) return;
    state_ = State::Running;
    handOverAndWait(true, lock);
}

void Activation::park() {
    std::unique_lock lock(mutex_);
    state_ = State::Parked;
    handOverAndWait(false, lock);
    if (cancelled_) throw ActivationCancelled{};
}

void abandonActivation() {
    Activation* activation = Activation::current();
    if (activation == nullptr) std::terminate();
    throw ActivationAbandoned{};
}

} // namespace retka::module
