// The place of the restore details on the Activity page: a fresh details view for every request
// the model holds, none while it holds none.
#pragma once

#include "WynfoldUI/Kit/AppIconSource.h"
#include "WynfoldUI/Results/RestoreDetailsView.h"

#include <QWidget>

namespace wynfold::ui {

class RestoreDetailsPage final : public QWidget {
    Q_OBJECT

public:
    RestoreDetailsPage(WynfoldModel& model, AppIconSource icons,
                       RestoreDetailsView::ReportProblem reportProblem, QWidget* parent = nullptr);

    // The view of the open request, if any.
    RestoreDetailsView* view() const { return view_; }

private:
    void sync(const WynfoldModel& model);

    WynfoldModel& model_;
    AppIconSource icons_;
    RestoreDetailsView::ReportProblem reportProblem_;
    RestoreDetailsView* view_ = nullptr;
};

} // namespace wynfold::ui
