// The bounded poll that moves, resizes and restores share: evaluate a condition every 0.025 s,
// and at once when the desktop tells of a change, until it has held for a stable time or a
// limit has passed.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Runtime/Sleep.h"

#include <functional>
#include <qcoro/qcorotask.h>
#include <stop_token>

namespace wynfold {

inline constexpr platform::Duration pollStep = std::chrono::milliseconds(25);

// True once the condition has held without a break for `stableFor` (at its first holding
// evaluation when `stableFor` is 0); false when `limit` passes first. The condition is evaluated
// at least once, never after the limit; a condition that throws ends the wait with that error.
// Checks for cancellation before every evaluation.
QCoro::Task<bool> waitUntil(platform::MonotonicClock& clock, platform::Duration limit,
                            platform::Duration stableFor, std::function<bool()> condition,
                            std::stop_token cancel);

// A pause of at most `duration` that ends at the clock's next turn once wakeWaitsForChange is
// called, for polls that check the desktop themselves rather than through waitUntil.
SleepAwaiter pauseUntilChange(platform::MonotonicClock& clock, platform::Duration duration,
                              std::stop_token cancel);

// The desktop told of a change that may end a wait (a frame moved, a window changed its
// workspace): every wait in progress evaluates its condition at the clock's next turn instead of
// at the end of its pause. Limits and stable times stay as they are. Main thread only.
void wakeWaitsForChange();

} // namespace wynfold
