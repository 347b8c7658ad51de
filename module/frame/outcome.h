// What an operation that can be cancelled or fail comes back with: done, or not done with the
// reason. The prompts answer the same way: done means the operation is to be tried again.
#pragma once

#include "module/build_options.h"

#include <cstdint>

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
enum Reason : uint8_t {
    REASON_SKIP         = 0x00, // skip this item, go on with the next
    REASON_STOP         = 0x01, // skip all that remain, leave the function
    REASON_LEAVE_MODULE = 0x02, // pause or text transfer pending: back to the resident program
    REASON_CRITICAL     = 0xFF, // a critical device error occurred
};
// clang-format on

struct Outcome {
    bool done = true;
    uint8_t reason = REASON_SKIP; // only when not done

    friend constexpr bool operator==(const Outcome&, const Outcome&) = default;
};

inline constexpr Outcome OUTCOME_DONE{true, REASON_SKIP};
inline constexpr Outcome OUTCOME_SKIP{false, REASON_SKIP};
inline constexpr Outcome OUTCOME_STOP{false, REASON_STOP};

RETKA_MODULE_NAMESPACE_END
