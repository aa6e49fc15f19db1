// The Switch setup section of the Home page: its heading with "View all", then a tile for each
// of up to three other setups, or the invitation to save another layout with "New setup".
#pragma once

#include "WynfoldUI/Home/SetupSwitcherPlan.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace wynfold::ui {

class Button;
class HomeSetupShortcut;
class WorkspaceGrid;

class SetupSwitcher final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const UUID&)> restore;
        std::function<void()> viewAll;
        std::function<void()> newSetup;
    };

    SetupSwitcher(Actions actions, QWidget* parent = nullptr);

    void present(const SetupSwitcherPlan& plan);
    const SetupSwitcherPlan& plan() const { return plan_; }
    const std::vector<HomeSetupShortcut*>& shortcuts() const { return shortcuts_; }
    QWidget& invitation() const { return *invitation_; }
    QWidget& tiles() const { return *tiles_; }

private:
    Actions actions_;
    SetupSwitcherPlan plan_;
    QWidget* tiles_;
    WorkspaceGrid* grid_;
    std::vector<HomeSetupShortcut*> shortcuts_;
    QWidget* invitation_;
    Button* newSetup_;
};

} // namespace wynfold::ui
