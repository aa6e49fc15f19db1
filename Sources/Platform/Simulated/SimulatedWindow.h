// A window of the simulated desktop, with the quirks a test can give it.
#pragma once

#include "Platform/Time/Instant.h"
#include "Platform/WindowList/WindowIconImage.h"
#include "WynfoldCore/Geometry/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform::simulated {

struct SimulatedWindow {
    std::uint32_t number = 0;
    std::int32_t pid = 0;
    std::int64_t layer = 0;
    Rect frame;                        // points, global top-left coordinates
    std::vector<std::uint64_t> spaces; // the Desktops it is on
    std::string title;
    std::string role = "AXWindow";
    std::optional<std::string> subrole = "AXStandardWindow";
    std::optional<std::string> identifier; // "AXIdentifier"
    std::optional<std::string> document;   // "AXDocument"
    std::optional<WindowIconImage> icon;   // the window's own icon
    bool isMinimized = false;
    // Closed or hidden by its app but still listed by the window server, never shown.
    bool isOrderedOut = false;

    // Behaviours a test can script.
    bool isInWindowList = true;          // the window list has an entry for it
    int skippedListReads = 0;            // the next this many list reads that would give it omit it
    bool listsOwner = true;              // its list entry names the owning process
    bool listsBounds = true;             // its list entry gives its bounds
    bool isFixedSize = false;            // "AXSize" is not settable
    std::optional<Size> minimumSize;     // the app refuses to go smaller
    std::optional<Size> maximumSize;     // the app refuses to go larger
    bool isImmovable = false;            // "AXPosition" is not settable
    Point moveOffset;                    // a position write lands this far off
    bool ignoresPositionChanges = false; // accepts a position write and stays put
    bool ignoresSpaceMoves = false;      // a Desktop move is submitted but never happens
    Duration changeDelay{0};             // position and size writes take effect this much later
    Duration spaceMoveDelay{0};          // a Desktop move takes effect this much later

    // The element the app hands out for it now, and the number a remote token reaches it by.
    std::uint64_t elementNode = 0;
    std::uint64_t remoteElementID = 0;

    bool isOnSpace(std::uint64_t space) const;
};

} // namespace wynfold::platform::simulated
