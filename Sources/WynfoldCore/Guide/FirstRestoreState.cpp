/*
 * Names the states of the test restore and derives its verdict from a result, testing the worst
 * outcome first.
 */
#include "WynfoldCore/Guide/FirstRestoreState.h"

namespace wynfold {

std::string_view rawValue(FirstRestoreState state) {
    switch (state) {
    case FirstRestoreState::ready:
        return "ready";
    case FirstRestoreState::running:
        return "running";
    case FirstRestoreState::unchanged:
        return "unchanged";
    case FirstRestoreState::needsAttention:
        return "needsAttention";
    case FirstRestoreState::restored:
        return "restored";
    }
    return "ready";
}

FirstRestoreState firstRestoreState(const RestoreResult& result) {
    // Comes before the counts, so a cancelled restore that moved windows still needs attention.
    if (result.cancelled || result.needsAttention())
        return FirstRestoreState::needsAttention;
    // One window moved and four already in place counts as restored.
    if (result.restored > 0)
        return FirstRestoreState::restored;
    if (result.unchanged > 0)
        return FirstRestoreState::unchanged;
    // No window was restored or found in place, so there is no success to report.
    return FirstRestoreState::needsAttention;
}

} // namespace wynfold
