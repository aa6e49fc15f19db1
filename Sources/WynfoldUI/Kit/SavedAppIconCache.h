// The app icons of the process, by app id (the id the platform gives an app): the icon the
// desktop names for the app, else the icon one of its open windows carries. Found icons are kept
// for the life of the process; an app without one is looked up again next time.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Kit/AppIconSource.h"

#include <QIcon>
#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace wynfold::ui {

class SavedAppIconCache {
public:
    // The icon an open window of the app carries, absent when no window of it is open or none
    // carries one.
    using WindowIcons = std::function<std::optional<QImage>(const std::string& appID)>;
    // The icon the desktop names for the app: an icon-theme name or an absolute image path.
    using IconNames = std::function<std::optional<std::string>(const std::string& appID)>;

    explicit SavedAppIconCache(IconNames iconNames = {}, WindowIcons windowIcons = {});

    // The one cache of the process; it knows no icon until `showIconsOf` a model.
    static SavedAppIconCache& shared();
    // The icons the model's desktop names for apps; nothing once the model is gone.
    static IconNames iconNamesOf(WynfoldModel& model);
    // The icons of the windows the model lists, read from the model's desktop; nothing once the
    // model is gone.
    static WindowIcons windowIconsOf(WynfoldModel& model);
    // Takes the icons from the model's desktop: the apps' own, else their windows'.
    void showIconsOf(WynfoldModel& model);

    // The app's icon; absent for an empty id and for an app with no icon to be found.
    std::optional<QIcon> image(const std::string& appID);

private:
    IconNames iconNames_;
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
