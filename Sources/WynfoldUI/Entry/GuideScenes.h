// The screenshot scenes of the setup guide: every page, the window-access card without access
// and with its help open, the save page with its advice open, and the result page before,
// during and after the test restore.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class MainWindow;
class SimulatedDemoDesktop;

// `save` writes one picture of the widget under a name; answers false when any picture could
// not be written. `setupName` names the setup the guide saves (unique per call).
bool saveGuideScenes(WynfoldModel& model, MainWindow& window, SimulatedDemoDesktop& demo,
                     const std::string& setupName, const QString& suffix,
                     const std::function<bool(QWidget&, const QString&)>& save);

} // namespace wynfold::ui
