// latest-check.json: a snapshot of the app's situation and its activity log, written after
// moves, undos and restores for the user and for support. The app never reads it back.
#pragma once

#include "WynfoldCore/Activity/ActivityEntry.h"
#include "WynfoldCore/Engine/Display.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold {

struct DiagnosticReport {
    static constexpr std::string_view fileName = "latest-check.json";

    bool accessibility = false;
    std::string backend;                 // the desktop backend in use: "X11/EWMH" or "simulated"
    bool backendAvailable = false;       // windows can be moved between Desktops
    std::vector<ActivityEntry> activity; // as the log holds it: newest first
    std::string os;                      // the operating system's version text
    std::vector<Display> screens;
    std::int64_t verifiedMoves = 0;

    // Pretty-printed JSON with the keys sorted at every level; events oldest first, each with
    // its UTC time in whole seconds and "passed" null for an entry without a success flag.
    // Text that is not valid UTF-8 is written with replacement characters.
    std::string encoded() const;
};

} // namespace wynfold
