// The Screens section of the Home page: its heading with the number of connected screens, and
// a card per screen in a grid, or the sentence that says why there is nothing to show yet.
#pragma once

#include "WynfoldUI/Home/ScreenOverviewPlan.h"

#include <QWidget>
#include <vector>

namespace wynfold::ui {

class HomeScreenCard;
class PlainLabel;
class WorkspaceGrid;

class ScreenOverview final : public QWidget {
    Q_OBJECT

public:
    explicit ScreenOverview(QWidget* parent = nullptr);

    void present(const ScreenOverviewPlan& plan);
    const ScreenOverviewPlan& plan() const { return plan_; }
    const std::vector<HomeScreenCard*>& cards() const { return cards_; }

private:
    ScreenOverviewPlan plan_;
    PlainLabel* count_;
    PlainLabel* accessMissing_;
    QWidget* noScreens_;
    QWidget* screens_;
    WorkspaceGrid* grid_;
    std::vector<HomeScreenCard*> cards_;
};

} // namespace wynfold::ui
