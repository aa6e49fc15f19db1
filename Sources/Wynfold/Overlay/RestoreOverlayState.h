// What the restore overlay shows: the card's three lines, the apps circling its animation with
// the one being worked on, and the outcome once the restore or preview has ended. A new state
// starts every restore and every preview; its start time is the animation's clock.
#pragma once

#include "Platform/Time/Instant.h"
#include "WynfoldCore/Results/RestoreOverlayOutcome.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct RestoreOverlayState {
    std::string title;  // the card's first line
    std::string detail; // the card's second line
    std::string count;  // the card's third line
    // The app being worked on; its icon is drawn larger.
    std::optional<std::string> activeBundleID;
    // The app ids of the apps shown circling: each once, none empty, at most 6, in the
    // setup's order. The views look their icons up.
    std::vector<std::string> apps;
    std::optional<RestoreOverlayOutcome> outcome; // absent while running
    platform::Instant startedAt;                  // the monotonic clock when the state was made
    // When the outcome was set; the animation stands still at this instant.
    std::optional<platform::Instant> stoppedAt;

    bool operator==(const RestoreOverlayState&) const = default;
};

} // namespace wynfold
