// Which live window stands for each saved window of a setup. Window numbers change whenever an
// app relaunches, so saved and live windows are paired from clues, strongest first; what stays
// unclear goes back to the user as candidates, or as unavailable when no live window fits.
#pragma once

#include "WynfoldCore/Matching/CommandLineMatch.h"
#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace wynfold {

struct WindowMatchPlan {
    // Saved window number to the live window number that stands for it; a live window stands
    // for at most one saved window.
    std::map<std::uint32_t, std::uint32_t> matches;
    // Saved window number to the live windows that could be it, ascending. Empty only for a
    // saved window the user answered for that no live window fits, so the review asks again.
    std::map<std::uint32_t, std::vector<std::uint32_t>> unresolved;
    // Saved window numbers that no live window could be.
    std::set<std::uint32_t> unavailable;

    // Pairs the saved windows (setup order) with the live windows (the caller's order decides
    // ties), honouring the user's answers from the review (saved number to live number) and
    // leaving the skipped saved windows out of every field. Every saved window that is not
    // skipped ends in exactly one field, and every pair and candidate is of the same app. A live
    // window that `commandLines` keeps from a saved window is neither its pair nor its candidate.
    static WindowMatchPlan make(const std::vector<SavedAssignment>& assignments,
                                const std::vector<RestoreWindow>& windows,
                                const std::map<std::uint32_t, std::uint32_t>& choices,
                                const std::set<std::uint32_t>& skipped,
                                const CommandLineMatch& commandLines = {});
};

} // namespace wynfold
