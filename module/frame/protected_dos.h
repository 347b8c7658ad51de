// The protected DOS call: every DOS service that can touch a device runs with the module's
// own critical-error handler in the INT 24h slot, so that neither DOS's prompt nor an abort
// ever reaches the interrupted program. A critical error becomes an ordinary failure.
#pragma once

#include "module/build_options.h"
#include "platform/machine.h"

#include <functional>
#include <type_traits>

RETKA_MODULE_NAMESPACE_BEGIN

// The failure of a protected call that met a critical error (AL = FFh).
inline constexpr platform::DosError DOS_CRITICAL = static_cast<platform::DosError>(0xFF);

// A DOS call handed to a protected caller for the length of that call, never kept: it refers
// to the caller's lambda where a std::function would copy one with a few captures to the heap,
// for each of the reads and opens of thousands of files.
class DosCall {
public:
    template <typename Call>
    requires(!std::is_same_v<std::remove_cvref_t<Call>, DosCall> &&
             std::is_invocable_r_v<platform::DosError, Call&>)
        DosCall(Call&& call) // not explicit: a lambda passes as it is
        : call_(static_cast<const void*>(&call)),
          invoke_([](const void* call) -> platform::DosError {
              return (*static_cast<const std::remove_reference_t<Call>*>(call))();
          }) {}

    platform::DosError operator()() const { return invoke_(call_); }

private:
    const void* call_;
    platform::DosError (*invoke_)(const void*);
};

struct CriticalErrorRecord {
    uint8_t errorCode = 0; // low byte of DI: 0 write protect, 2 not ready, others
    uint8_t drive = 0;     // 0 = A
    bool occurred = false; // during the current protected call
};

class ProtectedDos {
public:
    explicit ProtectedDos(platform::Dos& dos) : dos_(dos) {}

    // Taken once, at initialisation: the vector put back after every protected call.
    void saveVector() { saved_ = dos_.criticalErrorVector(); }
    // Issues the call; DOS_CRITICAL when a critical error happened, whatever DOS returned.
    platform::DosError call(DosCall service);

    const CriticalErrorRecord& lastCriticalError() const { return record_; }

private:
    platform::Dos& dos_;
    platform::CriticalErrorHandler saved_;
    CriticalErrorRecord record_;
};

RETKA_MODULE_NAMESPACE_END
