// Whether an app shows a window, when that can be told at all.
#pragma once

namespace wynfold {

enum class AppWindowPresence {
    present, // the app shows at least one standard window
    absent,  // the app shows no standard window, or is not running
    unknown, // cannot be told, e.g. without window access or without a window list
};

} // namespace wynfold
