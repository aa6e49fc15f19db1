// Where the views get an app's icon by its app id: the app's own image at `size` pixels, or a
// null pixmap when there is none, in which case the view draws a placeholder of its own. The app
// installs the shared icon cache here; without one every icon is a placeholder.
#pragma once

#include <QColor>
#include <QPixmap>
#include <functional>
#include <string>

namespace wynfold::ui {

using AppIconSource = std::function<QPixmap(const std::string& bundleID, int size)>;

// The icon from `source`, or a null pixmap when there is no source or no icon.
inline QPixmap appIcon(const AppIconSource& source, const std::string& bundleID, int size) {
    return source && !bundleID.empty() ? source(bundleID, size) : QPixmap();
}

// The icon of an app that has none, `size` device-independent pixels square: the "app.dashed"
// symbol in `symbolColor` (the pages give it their secondary text colour). Never the icon
// theme's generic application icon, which would pass for an app of its own.
QPixmap placeholderAppIcon(int size, qreal devicePixelRatio, const QColor& symbolColor);

} // namespace wynfold::ui
