/*
 * Keeps at most one details view, matched by id to the request in the model's navigation state.
 * ModelSync is given sync as its callback, and sync keeps, replaces or removes the view.
 */
#include "WynfoldUI/Results/RestoreDetailsPage.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"

#include <QVBoxLayout>

namespace wynfold::ui {

RestoreDetailsPage::RestoreDetailsPage(WynfoldModel& model, AppIconSource icons,
                                       RestoreDetailsView::ReportProblem reportProblem,
                                       QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , icons_(std::move(icons))
    , reportProblem_(std::move(reportProblem)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    new ModelSync(model, this, [this](const WynfoldModel& model) { sync(model); });
}

void RestoreDetailsPage::sync(const WynfoldModel& model) {
    const auto& request = model.navigation().restoreDetails();
    // The same id keeps the view and whatever state its controls hold.
    if (view_ && request && view_->request().id == request->id)
        return;
    // Deleting the widget also takes it out of the layout; a null view is harmless here.
    delete view_;
    view_ = nullptr;
    if (!request)
        return;
    // The details' controls act on the model, which the page keeps for them.
    view_ = new RestoreDetailsView(model_, *request, icons_, reportProblem_, this);
    layout()->addWidget(view_);
}

} // namespace wynfold::ui
