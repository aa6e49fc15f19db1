// What updating a setup from a fresh capture would change, app by app, and how the preview
// words it before anything is written.
#pragma once

#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupCapture.h"
#include "WynfoldCore/Text/LocalizedStandardOrder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wynfold {

struct SetupUpdatePreview {
    struct AppChange {
        // The app id the app's windows share; windows without one form one app with the
        // empty id.
        std::string id;
        std::string name;         // the app's display name
        std::int64_t added = 0;   // windows the capture holds beyond the setup's
        std::int64_t removed = 0; // windows the setup holds beyond the capture's
        // "Screen", "Desktop", "Position", "Size", "Profile" or "Arrangement", each at most
        // once and in that order.
        std::vector<std::string> layoutChanges;

        // E.g. "2 windows added · 1 window removed · Position".
        std::string details() const;

        bool operator==(const AppChange&) const = default;
    };

    std::vector<AppChange> apps;          // apps whose windows would change, by name
    std::int64_t windowCount = 0;         // windows in the new capture
    std::vector<std::string> omittedApps; // the capture's, unchanged

    // Apps are sorted by name in the order of the user's locale.
    static SetupUpdatePreview make(const SavedSetup& saved, const SetupCapture& capture,
                                   const LocalizedStandardOrder& nameOrder);

    // "The window layout matches this setup.", or e.g. "1 app will be updated".
    std::string summary() const;

    bool operator==(const SetupUpdatePreview&) const = default;
};

} // namespace wynfold
