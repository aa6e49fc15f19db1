// The bounded poll that moves, resizes and restores share: evaluate a condition every 0.025 s,
// and at once when the engine's change notifier tells of a change, until it has held for a stable
// time or a limit has passed.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Engine/ChangeNotifier.h"

#include <functional>
#include <qcoro/qcorotask.h>
#include <stop_token>

namespace wynfold {

inline constexpr platform::Duration pollStep = std::chrono::milliseconds(25);

// True once the condition has held without a break for `stableFor` (at its first holding
// evaluation when `stableFor` is 0); false when `limit` passes first. The condition is evaluated
// at least once, never after the limit; a condition that throws ends the wait with that error.
// Checks for cancellation before every evaluation. A change `changes` tells of ends the pause
// before the next evaluation early.
QCoro::Task<bool> waitUntil(platform::MonotonicClock& clock, platform::Duration limit,
                            platform::Duration stableFor, std::function<bool()> condition,
                            std::stop_token cancel, ChangeNotifier* changes = nullptr);

} // namespace wynfold
