// Everything the app needs of the desktop, chosen once at start: the real X11 desktop or the
// simulated one. The two are peers; neither is a test double of the other.
#pragma once

#include "Platform/Accessibility/Accessibility.h"
#include "Platform/ReadingHold.h"
#include "Platform/Screens/Screens.h"
#include "Platform/Time/MonotonicClock.h"
#include "Platform/WindowList/WindowList.h"
#include "Platform/WindowServer/WindowServer.h"
#include "Platform/Workspace/Workspace.h"

#include <cstdint>
#include <optional>

namespace wynfold::platform {

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    virtual Accessibility& accessibility() = 0;
    virtual WindowList& windowList() = 0;
    virtual Screens& screens() = 0;
    virtual Workspace& workspace() = 0;
    virtual WindowServer& windowServer() = 0;
    virtual MonotonicClock& clock() = 0;
    // Keeps answering from the desktop as read when the hold began (see ReadingHold); a desktop
    // that reads nothing ahead needs none.
    [[nodiscard]] virtual ReadingHold holdReading() { return ReadingHold(); }
    // The same, with a reading that shows every change the desktop made before this call: what
    // the user asked for (a save, a refresh, the checks before a restore) acts on it.
    [[nodiscard]] virtual ReadingHold holdFreshReading() { return holdReading(); }
    // A number that changes whenever a reading would show the desktop otherwise: two readings
    // with the same number show the same windows, screens and Desktops. Absent where the
    // backend cannot tell, and then every reading must be taken.
    virtual std::optional<std::uint64_t> readingRevision() { return std::nullopt; }
};

} // namespace wynfold::platform
