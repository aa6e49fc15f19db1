// The app icons of the process, by app id (the bundle id the platform gives an app): the icon of
// the app's desktop entry, else the icon one of its open windows carries. Found icons are kept
// for the life of the process; an app without one is looked up again next time.
#pragma once

#include "WynfoldUI/Kit/AppIconSource.h"
#include "WynfoldUI/Kit/DesktopEntryIcons.h"

#include <QIcon>
#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class SavedAppIconCache {
public:
    // The icon an open window of the app carries, absent when no window of it is open or none
    // carries one.
    using WindowIcons = std::function<std::optional<QImage>(const std::string& appID)>;

    explicit SavedAppIconCache(DesktopEntryIcons entries, WindowIcons windowIcons = {});

    // The one cache of the process, over the user's desktop entries.
    static SavedAppIconCache& shared();
    // The icons of the windows the model lists, read from the model's desktop; nothing once the
    // model is gone.
    static WindowIcons windowIconsOf(WynfoldModel& model);

    void setWindowIcons(WindowIcons windowIcons) { windowIcons_ = std::move(windowIcons); }

    // The app's icon; absent for an empty id and for an app with no icon to be found.
    std::optional<QIcon> image(const std::string& appID);

    const DesktopEntryIcons& entries() const { return entries_; }

private:
    DesktopEntryIcons entries_;
    WindowIcons windowIcons_;
    std::unordered_map<std::string, QIcon> images_;
};

// The icons of `cache` (the shared one unless given) as the views take them: a square pixmap
// of `size` pixels, null for an app without an icon.
AppIconSource savedAppIcons(SavedAppIconCache* cache = nullptr);

// The icon an Icon= value names: an absolute path to an image file (a regular file of bounded
// size), or a name in the icon theme. Absent when nothing can be loaded; a relative path is
// never followed.
std::optional<QIcon> iconNamed(const std::string& name);

} // namespace wynfold::ui
