// The app's commands as QActions, one per command: title, shortcut, symbol and enabled state
// kept from the command table as the model changes, and triggering one carries it out through
// `ShellActions`. The menu bar, the tray menu and the pages' buttons hold these actions.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Shell/CommandPlan.h"

#include <QAction>
#include <QObject>
#include <map>
#include <optional>

namespace wynfold::ui {

class AppearanceController;
class ModelSync;
class ShellActions;

class CommandActions final : public QObject {
    Q_OBJECT

public:
    CommandActions(WynfoldModel& model, ShellActions& actions, AppearanceController& appearance,
                   QObject* parent = nullptr);
    ~CommandActions() override;

    QAction* action(Command command) const { return actions_.at(command); }
    // The action as the tray menu holds it. A desktop's tray shows every shortcut of the items
    // in its menu, so a command with a shortcut has a twin there without it, which follows the
    // action and triggers it.
    QAction* trayAction(Command command) const;
    ShellActions& shell() const { return shell_; }
    // Applies a pending model change now.
    void flush();

private:
    void sync(const WynfoldModel& model);
    void drawSymbols();

    WynfoldModel& model_;
    ShellActions& shell_;
    std::map<Command, QAction*> actions_;
    std::map<Command, QAction*> trayTwins_;
    std::map<Command, CommandState> states_;
    ModelSync* binding_ = nullptr;
};

} // namespace wynfold::ui
