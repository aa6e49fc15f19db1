/*
 * Turns one start's launch record, the unclaimed windows and the time into arrived, failed or
 * waiting, without changing any state.
 */
#include "WynfoldCore/Recovery/WindowLaunchAttempt.h"

#include <algorithm>

namespace wynfold {
namespace {

constexpr const char* noWindowShown = "The program was started again but showed no window.";

} // namespace

bool WindowLaunchAttempt::isPending(Date now) const {
    const double age = now.secondsSince(requestedAt);
    return age >= 0 && age < expiresAfter && (!launch || !launch->error);
}

WindowLaunchAttempt::Resolution
WindowLaunchAttempt::resolve(const std::vector<RestoreWindow>& unclaimedWindows, bool processRuns,
                             Date now) const {
    if (launch && launch->error)
        return Failed{*launch->error};
    // Windows are searched before the age is looked at, so one that shows after 60 seconds still
    // counts as arrived. The launch date keeps a reused process id from matching.
    if (launch && launch->finished && launch->pid) {
        std::optional<RestoreWindow> first;
        for (const auto& window : unclaimedWindows)
            if (window.pid == *launch->pid && window.launchDate == launch->launchDate &&
                (!first || window.id < first->id))
                first = window;
        if (first)
            return Arrived{*first};
    }
    const bool started = launch && launch->finished;
    // A finished launch that has no process id, or whose process has ended, fails at once instead
    // of using up the 60 seconds.
    if (isPending(now) && (!started || (launch->pid && processRuns)))
        return Waiting{};
    return Failed{noWindowShown};
}

} // namespace wynfold
