#include "Wynfold/Engine/ChangeNotifier.h"

namespace wynfold {

void ChangeNotifier::notify() {
    // Waking only reschedules; no wait resumes inside this loop.
    for (auto* pause : pauses_)
        pause->wakeSoon();
}

SleepAwaiter ChangeNotifier::pause(platform::MonotonicClock& clock, platform::Duration duration,
                                   std::stop_token cancel) {
    return sleep(clock, duration, std::move(cancel), &pauses_);
}

} // namespace wynfold
