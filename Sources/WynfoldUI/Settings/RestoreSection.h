// The Restore section of the Settings page: the tip for moving between screens, whether a
// restore opens closed apps, the restore animation and how Desktops are restored.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

#include <QWidget>

namespace wynfold::ui {

class Button;
class DisclosureGroup;
class Switch;

class RestoreSection final : public QWidget {
    Q_OBJECT

public:
    explicit RestoreSection(WynfoldModel& model, QWidget* parent = nullptr);

    void sync(const WynfoldModel& model);
    // The explanation starts folded each time the page is shown anew.
    void collapse();

    Switch& openClosedApps() const { return *openClosedApps_; }

private:
    WynfoldModel& model_;
    QWidget* screenTip_;
    Switch* openClosedApps_;
    Switch* showAnimation_;
    Button* preview_;
    DisclosureGroup* explanation_;
};

} // namespace wynfold::ui
