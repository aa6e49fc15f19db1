// Whether app recovery opens the apps of a setup that are closed, or leaves them closed.
#pragma once

namespace wynfold {

enum class ClosedApps {
    open,
    leaveClosed,
};

} // namespace wynfold
