#include "module/frame/activation.h"
#include "module/frame/module_image.h"

#include <cstdint>
#include <exception>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace retka::module {

namespace {
thread_local Activation* runningActivation = nullptr;

// The address sanitizer is told of every switch of stacks: which stack is entered, and what
// is kept of the one left (nothing, when it is left for good).
void leaving(void** kept, const void* bottom, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_start_switch_fiber(kept, bottom, size);
#else
    (void)kept, (void)bottom, (void)size;
#endif
}
void arrived(void* kept, const void** leftBottom, size_t* leftSize) {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(kept, leftBottom, leftSize);
#else
    (void)kept, (void)leftBottom, (void)leftSize;
#endif
}

// A stack's memory as the sanitizer should see it when it is taken or given back: free of
// the marks that earlier frames left in its shadow.
void unmarked(void* stack, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(stack, size);
#else
    (void)stack, (void)size;
#endif
}

// Saves where this side stands in `from` and goes on at `to`; returns when something goes
// on at `from` again. (Not swapcontext: the sanitizer warns on standard error at its first
// use, and the batch run's standard error is the user's.)
void switchContext(ucontext_t& from, const ucontext_t& to) {
    volatile bool back = false;
    getcontext(&from);
    if (!back) {
        back = true;
        setcontext(&to);
    }
}

// As large as a thread's stack: the module's deepest calls were made on one. The pages are
// taken only as they are touched; the lowest is a guard.
constexpr size_t STACK_BYTES = size_t{8} << 20;
constexpr size_t GUARD_BYTES = 4096;

// Unwinds a body whose context is being thrown away; caught only at the stack's top.
struct ActivationCancelled {};
// Ends a body whose input will never come; caught only at the stack's top.
struct ActivationAbandoned {};
} // namespace

Activation* Activation::current() {
    return runningActivation;
}

Activation::~Activation() {
    if (state_ == State::Parked) {
        cancelled_ = true;
        state_ = State::Running;
        enter();
    }
    if (stack_ != nullptr) {
        unmarked(stack_, STACK_BYTES);
        munmap(stack_, STACK_BYTES);
    }
}

// Into the body's stack from the caller's; back when the body parks or finishes.
void Activation::enter() {
    outer_ = runningActivation;
    runningActivation = this;
    void* callerFake = nullptr;
    leaving(&callerFake, static_cast<char*>(stack_) + GUARD_BYTES, STACK_BYTES - GUARD_BYTES);
    switchContext(caller_, own_);
    arrived(callerFake, nullptr, nullptr);
    runningActivation = outer_;
}

void Activation::entry(unsigned high, unsigned low) {
    auto* self = reinterpret_cast<Activation*>(uintptr_t{high} << 32 | uintptr_t{low});
    arrived(nullptr, &self->callerBottom_, &self->callerSize_);
    self->run();
    // This stack is left for good: nothing of it is kept.
    leaving(nullptr, self->callerBottom_, self->callerSize_);
    setcontext(&self->caller_);
    std::terminate(); // setcontext does not return
}

void Activation::run() {
    try {
        const std::function<void()> body = std::move(body_);
        body();
    } catch (const ActivationCancelled&) {
        // the context was discarded while parked
    } catch (const ActivationAbandoned&) {
        abandoned_ = true;
    }
    state_ = State::Finished;
}

void Activation::start(std::function<void()> body) {
    stack_ = mmap(nullptr, STACK_BYTES, PROT_READ | PROT_WRITE,
                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (stack_ == MAP_FAILED) std::terminate();
    unmarked(stack_, STACK_BYTES);
    mprotect(stack_, GUARD_BYTES, PROT_NONE);
    body_ = std::move(body);
    getcontext(&own_);
    own_.uc_stack.ss_sp = static_cast<char*>(stack_) + GUARD_BYTES;
    own_.uc_stack.ss_size = STACK_BYTES - GUARD_BYTES;
    own_.uc_link = nullptr;
    const auto self = reinterpret_cast<uintptr_t>(this);
    makecontext(&own_, reinterpret_cast<void (*)()>(&Activation::entry), 2,
                static_cast<unsigned>(self >> 32), static_cast<unsigned>(self));
    state_ = State::Running;
    enter();
}

void Activation::resume() {
    if (state_ != State::Parked) return;
    state_ = State::Running;
    enter();
}

void Activation::park() {
    state_ = State::Parked;
    void* ownFake = nullptr;
    leaving(&ownFake, callerBottom_, callerSize_);
    switchContext(own_, caller_);
    arrived(ownFake, &callerBottom_, &callerSize_);
    if (cancelled_) throw ActivationCancelled{};
}

void abandonActivation() {
    Activation* activation = Activation::current();
    if (activation == nullptr) std::terminate();
    throw ActivationAbandoned{};
}

} // namespace retka::module
