// The Home page's pictures for scripts/screenshots: with no setup, one and four, while a restore
// runs and with its result, in the appearance the shell shows now.
#pragma once

#include <QString>
#include <functional>

class QPixmap;
class QWidget;

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class MainWindow;
class SimulatedDemoDesktop;

// `save(widget, name)` writes a picture of a widget, `savePicture(picture, name)` one already
// drawn (a window with its pop-up); the names end in `suffix`. False when one failed.
bool writeHomeScreenshots(WynfoldModel& model, MainWindow& window, SimulatedDemoDesktop& demo,
                          const QString& suffix,
                          const std::function<bool(QWidget&, const QString&)>& save,
                          const std::function<bool(const QPixmap&, const QString&)>& savePicture);

} // namespace wynfold::ui
