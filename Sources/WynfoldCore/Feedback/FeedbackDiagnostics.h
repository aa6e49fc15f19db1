// The block of facts about the app, the system and the last restore that a feedback mail may
// carry, as plain text lines.
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold {

// What the diagnostics say, collected when the feedback form opens.
struct FeedbackFacts {
    std::string version;          // the app's short version, "Development" when the build has none
    std::string build;            // the build number, "local" when the build has none
    std::string operatingSystem;  // the system's name and version, e.g. "Debian GNU/Linux 12"
    bool accessibility = false;   // window access granted
    bool desktopMovement = false; // Desktop movement available
    std::int64_t screens = 0;     // connected screens
    std::int64_t desktops = 0;    // Desktops of all connected screens
    std::optional<RestoreResult> result; // the restore the user reports, if any
};

struct FeedbackDiagnostics {
    // One fact per line, joined by single line feeds, no line feed at the end.
    std::string text;

    explicit FeedbackDiagnostics(const FeedbackFacts& facts);

    bool operator==(const FeedbackDiagnostics&) const = default;
};

} // namespace wynfold
