/*
 * Two separate rules over facts the caller gathers. Neither keeps state, so the caller has to
 * count the activations itself. Unknown window presence never opens a running app or activates
 * one.
 */
#include "WynfoldCore/Recovery/AppReopenPolicy.h"

#include <array>

namespace wynfold {

bool AppReopenPolicy::shouldOpen(const OpenFacts& facts) {
    if (facts.requestPending)
        return false;
    if (!facts.isRunning)
        return true;
    if (!facts.finishedLaunching || !facts.settled)
        return false;
    return facts.presence == AppWindowPresence::absent;
}

bool AppReopenPolicy::shouldActivate(const ActivationFacts& facts) {
    static constexpr std::array<double, 3> waits{2, 4, 8};
    if (facts.presence != AppWindowPresence::absent || !facts.finishedLaunching ||
        !facts.launchFinished || facts.launchFailed)
        return false;
    // The count of activations already made picks the wait: after 1, the next needs 4 seconds
    // since completion; 3 would index past the array.
    if (facts.activationAttempts < 0 || facts.activationAttempts >= static_cast<int>(waits.size()))
        return false;
    // A comparison with NaN fails, as it should.
    return facts.secondsSinceCompletion >=
           waits[static_cast<std::size_t>(facts.activationAttempts)];
}

} // namespace wynfold
