// What the window engine remembers between readings, each entry tied to one launch of an app:
// it counts only while the app's process id and launch date are unchanged.
#pragma once

#include "Platform/Accessibility/AXElement.h"
#include "Platform/Accessibility/AXError.h"
#include "Platform/Time/Instant.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Setups/SavedWindowIdentity.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace wynfold {

// The same launch of an app: two absent launch dates are equal, an absent and a present one not.
inline bool isSameLaunch(std::int32_t pid, const std::optional<Date>& launch, std::int32_t otherPID,
                         const std::optional<Date>& otherLaunch) {
    return pid == otherPID && launch == otherLaunch;
}

// The Accessibility window elements of one app launch.
struct CachedAXWindows {
    std::optional<Date> launchDate;
    std::map<std::uint32_t, platform::AXElement> elements; // by window number
    std::set<std::uint32_t> listed; // the windows the app listed in its last successful read
};

// The last verdict on a window: whether it is a standard window, and its identity.
struct KnownWindow {
    std::int32_t pid = 0;
    std::optional<Date> launch;
    bool standard = false;
    std::optional<SavedWindowIdentity> identity;
};

// A browser surface that Accessibility does not expose, with when it was first seen so.
struct UnexposedChromeSurface {
    std::int32_t pid = 0;
    std::optional<Date> launch;
    platform::Instant since;
};

// A window its app has closed or hidden that the window server still lists.
struct OrderedOutSurface {
    std::int32_t pid = 0;
    std::optional<Date> launch;
};

// When an app's remote elements were last probed.
struct RemoteLookup {
    std::optional<Date> launch;
    platform::Instant at;
};

// Everything the engine remembers, keyed by process id or window number.
struct EngineCaches {
    // Each app's last "AXWindows" read: its result code.
    std::map<std::int32_t, platform::AXError> accessibilityErrors;
    std::map<std::int32_t, CachedAXWindows> accessibilityWindows; // by process id
    std::map<std::uint32_t, KnownWindow> knownWindows;            // by window number
    std::map<std::uint32_t, UnexposedChromeSurface> unexposedChromeSurfaces;
    std::map<std::uint32_t, OrderedOutSurface> orderedOutSurfaces;
    std::map<std::int32_t, RemoteLookup> remoteLookups; // by process id
};

} // namespace wynfold
