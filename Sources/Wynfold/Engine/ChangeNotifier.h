// The engine's word from the desktop that something changed which may end a wait (a frame moved,
// a window changed its workspace): every pause of a wait in progress ends at the clock's next
// turn instead of at its deadline, so a wait for a window to arrive ends when it arrives rather
// than at its next poll. Limits and stable times stay as they are. Main thread only.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Runtime/Sleep.h"

#include <stop_token>

namespace wynfold {

class ChangeNotifier {
public:
    ChangeNotifier() = default;
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;

    // The desktop told of a change.
    void notify();
    // A pause of at most `duration` that `notify` ends early.
    SleepAwaiter pause(platform::MonotonicClock& clock, platform::Duration duration,
                       std::stop_token cancel);

private:
    SleeperSet pauses_;
};

} // namespace wynfold
