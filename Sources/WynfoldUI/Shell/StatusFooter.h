// The last row of the main column on every page: a busy indicator or the status dot, the last
// status on at most two lines (cut with "…") or links into the last restore result, and the buttons
// for window access or the setup guide, stopping the running task and undoing the last update or
// move.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Shell/FooterPlan.h"

#include <QWidget>

namespace wynfold::ui {

class Button;
class CommandActions;
class ElidedLabel;
class RestoreResultLinks;
class Spinner;

class StatusFooter final : public QWidget {
    Q_OBJECT

public:
    StatusFooter(WynfoldModel& model, CommandActions& commands, QWidget* parent = nullptr);

    // Shows `state`, read once by the window for all its parts.
    void sync(const ShellState& state);
    const FooterPlan& plan() const { return plan_; }
    ElidedLabel& status() const { return *status_; }
    RestoreResultLinks& links() const { return *links_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WynfoldModel& model_;
    FooterPlan plan_;
    Spinner* spinner_;
    QWidget* dot_;
    ElidedLabel* status_;
    RestoreResultLinks* links_;
    Button* access_;
    Button* finishSetup_;
    Button* stop_;
    Button* undoUpdate_;
    Button* undoMove_;
};

} // namespace wynfold::ui
