// One profile of a browser: the folder it lives in and the name the user gave it.
#pragma once

#include <compare>
#include <functional>
#include <string>
#include <string_view>

namespace wynfold {

struct BrowserProfile {
    // The app id of the browser whose windows are told apart by profile.
    static constexpr std::string_view browserBundleID = "com.google.Chrome";
    static bool isBrowser(std::string_view bundleID) { return bundleID == browserBundleID; }

    // The profile's folder in the browser's data folder, also the key under which the
    // browser lists it: "Default", or "Profile" followed by a space and a number.
    std::string directory;
    // The display name the browser shows for the profile.
    std::string name;

    // True for the folder names a profile window may be opened in: exactly "Default", or
    // "Profile", one space and one or more ASCII digits, with nothing after them.
    static bool validDirectory(std::string_view directory);

    auto operator<=>(const BrowserProfile&) const = default;
};

} // namespace wynfold

template <> struct std::hash<wynfold::BrowserProfile> {
    std::size_t operator()(const wynfold::BrowserProfile& profile) const noexcept {
        const std::size_t directoryHash = std::hash<std::string>{}(profile.directory);
        return directoryHash * 31 + std::hash<std::string>{}(profile.name);
    }
};
