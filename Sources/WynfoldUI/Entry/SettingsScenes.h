// The screenshot scenes of the Settings page: every section, the FAQ with a question open and
// the feedback form, each whole however long it is.
#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

class QWidget;

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class MainWindow;

// `save` writes one picture under a name; answers false when any picture could not be written.
bool saveSettingsScenes(WynfoldModel& model, MainWindow& window, const QString& suffix,
                        const std::function<bool(const QPixmap&, const QString&)>& save);

} // namespace wynfold::ui
