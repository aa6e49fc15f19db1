// How the setup guide's test restore stands: not yet tried, running, or its verdict.
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"

#include <array>
#include <string_view>

namespace wynfold {

enum class FirstRestoreState {
    ready,          // a setup is saved and may be tried
    running,        // the test restore is under way
    unchanged,      // every window was already in place
    needsAttention, // something was missed, failed or stopped
    restored,       // windows were moved into place and nothing was missed
};

inline constexpr std::array<FirstRestoreState, 5> allFirstRestoreStates{
    FirstRestoreState::ready, FirstRestoreState::running, FirstRestoreState::unchanged,
    FirstRestoreState::needsAttention, FirstRestoreState::restored};

// The stored form: the case name.
std::string_view rawValue(FirstRestoreState state);

// The verdict of a finished test restore: restored or unchanged only when nothing was missed,
// failed, stopped or left unverified, and at least one window was reached.
FirstRestoreState firstRestoreState(const RestoreResult& result);

} // namespace wynfold
