// The contents the saving process writes, one per version number, so that a reader can tell
// whether what it finds is one of them, whole.
#pragma once

#include "WynfoldCore/Setups/SavedSetup.h"

#include <string>
#include <vector>

namespace wynfold::testing {

// Setups of about 150 KB: a write of them takes long enough to be cut in the middle.
inline std::vector<SavedSetup> savedVersion(int version) {
    std::vector<SavedSetup> setups;
    for (int s = 0; s < 20; ++s) {
        std::vector<SavedAssignment> windows;
        for (int w = 0; w < 20; ++w)
            windows.push_back(SavedAssignment{
                .id = static_cast<std::uint32_t>(s * 100 + w),
                .pid = 400 + w,
                .bundleID = "org.example.App" + std::to_string(w % 7),
                .appName = "App " + std::to_string(w % 7),
                .displayID = "37D8832A-2D66-02CA-B9F7-8F30A301B230",
                .desktopIndex = 1 + w % 4,
                .windowPlacement =
                    SavedWindowPlacement{Rect::make(w, w, 800, 600), Rect::make(0, 25, 1440, 875)},
                .windowTitle =
                    "Version " + std::to_string(version) + " document " + std::to_string(w),
            });
        setups.push_back(SavedSetup{
            .id =
                UUID::parse("5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A" + std::to_string(10 + s)).value(),
            .name = "Version " + std::to_string(version),
            .savedAt = Date{700000000.0 + version},
            .assignments = std::move(windows)});
    }
    return setups;
}

} // namespace wynfold::testing
