// An app's icon as the platform names it: an icon-theme name or an absolute image path. Views
// turn it into pixels; the core only carries it.
#pragma once

#include <string>

namespace wynfold {

struct AppIcon {
    std::string name; // icon-theme name (e.g. "org.gnome.Terminal") or absolute file path

    bool operator==(const AppIcon&) const = default;
};

} // namespace wynfold
