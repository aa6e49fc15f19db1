// One app's card on the restore details page: its icon and name, how many of its windows are
// listed, the reason they share shown once, and each window with its profile, title and result,
// directly for one window and in a folding list for more.
#pragma once

#include "WynfoldUI/Kit/AppIconSource.h"
#include "WynfoldUI/Results/RestoreAppResultGroup.h"

#include <QWidget>

namespace wynfold::ui {

class DisclosureGroup;

class RestoreAppResultCard final : public QWidget {
    Q_OBJECT

public:
    RestoreAppResultCard(const RestoreAppResultGroup& group, const AppIconSource& icons,
                         QWidget* parent = nullptr);

    const RestoreAppResultCardPlan& plan() const { return plan_; }
    // The folding list of windows, when the card has one.
    DisclosureGroup* windowList() const { return windowList_; }

private:
    RestoreAppResultCardPlan plan_;
    DisclosureGroup* windowList_ = nullptr;
};

} // namespace wynfold::ui
