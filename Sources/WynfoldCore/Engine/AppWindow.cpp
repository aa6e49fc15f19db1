/*
 * Cleans a window's title and packs the window into the form restores compare, where a blank or
 * placeholder title is likewise absent.
 */
#include "WynfoldCore/Engine/AppWindow.h"

#include "WynfoldCore/Text/Trimming.h"

namespace wynfold {

std::optional<std::string> AppWindow::readableTitle() const {
    auto trimmed = trimmingWhitespaceAndNewlines(title);
    // For window 42, " Window 42 " gives no title, while "Window 43" is kept.
    if (trimmed.empty() || trimmed == "Window " + std::to_string(id))
        return std::nullopt;
    return trimmed;
}

RestoreWindow AppWindow::restoreIdentity() const {
    return RestoreWindow{.id = id,
                         .pid = pid,
                         .bundleID = bundleID,
                         .launchDate = launchDate,
                         .title = readableTitle(),
                         .identity = identity};
}

} // namespace wynfold
