// Setups as a user with many of them keeps them, for the benchmarks of setups.json and of the
// start with a large one: every window with its frame, title and identity, as a save writes it.
#pragma once

#include "WynfoldCore/Setups/SetupList.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/FileReading.h"

#include <string>
#include <vector>

namespace wynfold::bench {

inline std::vector<SavedSetup> setups(int setupCount, int windowsPerSetup) {
    std::vector<SavedSetup> result;
    result.reserve(static_cast<std::size_t>(setupCount));
    for (int s = 0; s < setupCount; ++s) {
        std::vector<SavedAssignment> windows;
        for (int w = 0; w < windowsPerSetup; ++w)
            windows.push_back(SavedAssignment{
                .id = static_cast<std::uint32_t>(s * 1000 + w),
                .pid = 400 + w,
                .bundleID = "org.example.App" + std::to_string(w % 7),
                .appName = "App " + std::to_string(w % 7),
                .launchDate = Date{786000000.5 + w},
                .displayID = "37D8832A-2D66-02CA-B9F7-8F30A301B230",
                .desktopIndex = 1 + w % 4,
                .desktopID = 10u + static_cast<std::uint64_t>(w % 4),
                .windowSize = Size{800, 600},
                .windowPlacement =
                    SavedWindowPlacement{Rect::make(w, w, 800, 600), Rect::make(0, 25, 1440, 875)},
                .windowTitle = "Document " + std::to_string(w),
                .windowIdentity =
                    SavedWindowIdentity{"main", "file:///tmp/doc" + std::to_string(w), {}},
            });
        result.push_back(SavedSetup::created("Setup " + std::to_string(s), std::move(windows),
                                             Date{786000000.0 + s}));
    }
    return result;
}

inline std::string encoded(const SetupList& list) {
    return SetupsFile::encodedText(list).value();
}

// As many setups of `windowsPerSetup` windows as make a file just under the size limit the app
// reads.
inline std::vector<SavedSetup> setupsUnderTheLimit(int windowsPerSetup) {
    const auto sample = encoded(setups(1000, windowsPerSetup)).size();
    auto count = static_cast<int>(1000 * largeStoredFileLimit / sample);
    auto list = setups(count, windowsPerSetup);
    while (encoded(list).size() > largeStoredFileLimit)
        list.resize(static_cast<std::size_t>(count -= 100));
    return list;
}

} // namespace wynfold::bench
