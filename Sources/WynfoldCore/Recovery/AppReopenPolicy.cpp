#include "WynfoldCore/Recovery/AppReopenPolicy.h"

#include <array>

namespace wynfold {

bool AppReopenPolicy::shouldOpen(bool isRunning, bool finishedLaunching, AppWindowPresence presence,
                                 bool settled, bool requestPending) {
    if (requestPending)
        return false;
    if (!isRunning)
        return true;
    if (!finishedLaunching || !settled)
        return false;
    return presence == AppWindowPresence::absent;
}

bool AppReopenPolicy::shouldActivate(AppWindowPresence presence, bool finishedLaunching,
                                     bool launchFinished, bool launchFailed,
                                     double secondsSinceCompletion, int activationAttempts) {
    static constexpr std::array<double, 3> waits{2, 4, 8};
    if (presence != AppWindowPresence::absent || !finishedLaunching || !launchFinished ||
        launchFailed)
        return false;
    if (activationAttempts < 0 || activationAttempts >= static_cast<int>(waits.size()))
        return false;
    // A comparison with NaN fails, as it should.
    return secondsSinceCompletion >= waits[static_cast<std::size_t>(activationAttempts)];
}

} // namespace wynfold
