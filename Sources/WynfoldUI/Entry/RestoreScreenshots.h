// The screenshot program's pictures of a restore: the overlay while it runs and with its
// outcome over the main window, the result banner, and the details page of a result with every
// category, whole and filtered.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class MainWindow;

// `save` writes a picture of a widget under a name; `folder` takes the composed overlay images.
// Each name ends in `suffix`. False when a picture could not be written.
bool saveRestoreScreenshots(WynfoldModel& model, MainWindow& window, const QString& folder,
                            const QString& suffix,
                            const std::function<bool(QWidget&, const QString&)>& save);

} // namespace wynfold::ui
