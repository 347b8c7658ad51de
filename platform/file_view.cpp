#include "platform/file_view.h"

#include <algorithm>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace retka::platform {

namespace {

// The windows of one thread that the guard may patch. A thread holds a window per Dos that
// it serves; one with all places taken reads instead of mapping.
struct GuardedWindow {
    uintptr_t begin = 0;
    uintptr_t end = 0; // 0: the place is free
    volatile sig_atomic_t cut = 0;
};
constexpr size_t GUARDED_WINDOWS = 4;

// Plain data without constructors: safe to touch from the signal handler.
__attribute__((tls_model("initial-exec"))) thread_local GuardedWindow guarded[GUARDED_WINDOWS];

std::mutex guardLock;
struct sigaction previousBusAction;
uintptr_t pageSize = 4096;

void onBusError(int signal, siginfo_t* info, void* context) {
    const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
    if (info->si_code > 0) { // raised by a fault, not sent
        for (GuardedWindow& window : guarded) {
            if (window.end == 0 || at < window.begin || at >= window.end) continue;
            // The file ends before the page: zeros from here to the window's end, and the
            // faulting read goes on over them.
            const uintptr_t page = at & ~(pageSize - 1);
            void* zeros = ::mmap(reinterpret_cast<void*>(page), window.end - page, PROT_READ,
                                 MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (zeros == MAP_FAILED) break;
            window.cut = 1;
            return;
        }
    }
    // Not in a window: whoever handled it before takes it, as if this guard were not there.
    ::sigaction(SIGBUS, &previousBusAction, nullptr);
    if (info->si_code <= 0) {
        ::raise(signal); // delivered once this handler returns
    } else if ((previousBusAction.sa_flags & SA_SIGINFO) != 0 &&
               previousBusAction.sa_sigaction != nullptr) {
        previousBusAction.sa_sigaction(signal, info, context);
    }
    // A fault with the default action comes again at once and ends the process.
}

// On top of whatever handles SIGBUS now: a handler installed since (a terminal session, the
// leftover files) passes its faults on to what was there before it, not to this one.
void guardBusErrors() {
    std::lock_guard lock(guardLock);
    struct sigaction now {};
    ::sigaction(SIGBUS, nullptr, &now);
    if ((now.sa_flags & SA_SIGINFO) != 0 && now.sa_sigaction == onBusError) return;
    pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    previousBusAction = now;
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

GuardedWindow* guardOf(const void* base) {
    for (GuardedWindow& window : guarded) {
        if (window.end != 0 && window.begin == reinterpret_cast<uintptr_t>(base)) return &window;
    }
    return nullptr;
}

} // namespace

std::span<const uint8_t> FileView::map(int fd, uint64_t offset, size_t length) {
    unmap();
    // The next window of the same file needs neither the size nor the guard asked again: a
    // file cut short since is what the guard is for.
    if (fd != fd_) {
        fd_ = -1;
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return {};
        guardBusErrors();
        fd_ = fd;
        size_ = static_cast<uint64_t>(status.st_size);
    }
    if (length == 0 || offset >= size_) return {};
    length = static_cast<size_t>(std::min<uint64_t>(length, size_ - offset));
    auto free = std::find_if(std::begin(guarded), std::end(guarded),
                             [](const GuardedWindow& window) { return window.end == 0; });
    if (free == std::end(guarded)) return {};
    const uint64_t start = offset & ~static_cast<uint64_t>(pageSize - 1);
    const size_t span = length + static_cast<size_t>(offset - start);
    // Populated at once: one call maps the pages the cache holds instead of a fault per few.
    void* base = ::mmap(nullptr, span, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd,
                        static_cast<off_t>(start));
    if (base == MAP_FAILED) return {};
    free->begin = reinterpret_cast<uintptr_t>(base);
    free->cut = 0;
    free->end = free->begin + ((span + pageSize - 1) & ~(pageSize - 1));
    base_ = base;
    mapped_ = span;
    return {static_cast<const uint8_t*>(base) + (offset - start), length};
}

void FileView::unmap() {
    if (base_ == nullptr) return;
    if (GuardedWindow* window = guardOf(base_)) window->end = 0;
    ::munmap(base_, mapped_);
    base_ = nullptr;
    mapped_ = 0;
}

void FileView::close() {
    unmap();
    fd_ = -1;
}

bool FileView::cut() const {
    const GuardedWindow* window = base_ == nullptr ? nullptr : guardOf(base_);
    return window != nullptr && window->cut != 0;
}

} // namespace retka::platform
