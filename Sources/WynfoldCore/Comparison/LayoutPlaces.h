// Where the live windows stand and which screens are connected, as one reading of the desktop
// shows them: what tells that the layout changed since an earlier reading, whatever a saved setup
// says about either reading.
#pragma once

#include "WynfoldCore/Comparison/SetupComparisonScreen.h"
#include "WynfoldCore/Comparison/SetupComparisonWindow.h"
#include "WynfoldCore/Geometry/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wynfold {

struct LayoutPlaces {
    struct Window {
        std::uint32_t number = 0;          // window number
        std::int32_t pid = 0;              // process id of the window's app
        Rect frame;                        // points, global top-left coordinates, outer frame
        std::vector<std::uint64_t> spaces; // ids of the Desktops that show it, sorted

        bool operator==(const Window&) const = default;
    };
    struct Screen {
        std::string id; // display UUID text
        Rect frame;     // points, global top-left coordinates, the whole screen

        bool operator==(const Screen&) const = default;
    };

    std::vector<Window> windows; // by number
    std::vector<Screen> screens; // by id

    // The places of one reading, in any order.
    static LayoutPlaces of(const std::vector<SetupComparisonWindow>& windows,
                           const std::vector<SetupComparisonScreen>& screens);

    // True when a window of `earlier` is gone or stands elsewhere now, or the screens changed.
    // A window opened since moves none of the earlier ones and takes no part.
    bool movedOnFrom(const LayoutPlaces& earlier) const;

    bool operator==(const LayoutPlaces&) const = default;
};

} // namespace wynfold
