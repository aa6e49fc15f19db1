/*
 * Connects the application's model to the page's widgets. ModelSync calls sync, which reads the
 * state, makes a plan of it and hands that to the three figures, the empty state and the list's
 * model. The way back starts in the list view, whose callback reaches openDetails with an entry's
 * id, and ends in the model's navigation.
 */
#include "WynfoldUI/Activity/ActivityPage.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Activity/ActivityListModel.h"
#include "WynfoldUI/Activity/ActivityListView.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/SectionLabel.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace wynfold::ui {

ActivityPage::ActivityPage(WynfoldModel& model, TimeOfDayFormat times, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , times_(std::move(times))
    , empty_(new EmptyContentView(this))
    , entries_(new ActivityListModel(this))
    , list_(new ActivityListView(
          [this](const UUID& id, std::optional<RestoreResultCategory> category) {
              openDetails(id, category);
          },
          this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);
    empty_->setObjectName(QStringLiteral("emptyState"));

    // The card of the three figures: the surface colour, no outline.
    auto* card = new Card({.fill = &WynfoldTheme::surface, .radius = 14}, this);
    auto* metrics = new QHBoxLayout(card);
    metrics->setContentsMargins(22, 22, 22, 22);
    metrics->setSpacing(28);
    // The column's index ties a value to its label, and sync fills both from the plan's metric of
    // the same index. The plan may therefore hold no more metrics than the arrays have places,
    // which is three.
    for (std::size_t index = 0; index < values_.size(); ++index) {
        auto* metric = new QVBoxLayout();
        metric->setSpacing(8);
        values_[index] = new PlainLabel(card);
        values_[index]->setFont(systemFont(25, QFont::Medium));
        metric->addWidget(values_[index]);
        labels_[index] = new SectionLabel("", card);
        metric->addWidget(labels_[index]);
        metrics->addLayout(metric);
    }
    metrics->addStretch();
    column->addWidget(card);

    // The empty state and the list have the same stretch, and sync shows just one of them, which
    // then gets all the height under the card.
    column->addWidget(empty_, 1);
    list_->setModel(entries_);
    column->addWidget(list_, 1);

    // Comes last because its callback writes to the labels, the empty state and the list's model,
    // which must all exist before it can run.
    new ModelSync(
        model_, this, [this](const WynfoldModel& model) { sync(model); },
        ModelSync::Pace::whileShown);
}

void ActivityPage::sync(const WynfoldModel& model) {
    const auto plan = activityPlan(readActivityState(model), times_);
    for (std::size_t index = 0; index < plan.metrics.size(); ++index) {
        values_[index]->setText(plan.metrics[index].value);
        labels_[index]->setText(plan.metrics[index].label);
    }
    empty_->setVisible(plan.emptyState.has_value());
    if (plan.emptyState)
        empty_->present(*plan.emptyState);
    list_->setVisible(!plan.emptyState);
    // The rows are passed on even when there are none, so that a log that became empty also
    // empties the hidden list.
    entries_->present(plan.rows);
}

void ActivityPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window brought back from the tray or a minimise shows the page as it was left.
    if (!event->spontaneous())
        list_->scrollToTop();
}

// Looks the entry up by id in the log as it is at the click. An entry that has gone by then, or
// that has no restore result, opens nothing.
void ActivityPage::openDetails(const UUID& entryID, std::optional<RestoreResultCategory> category) {
    for (const auto& entry : model_.status().activity())
        if (entry.id == entryID && entry.restoreResult)
            return model_.navigation().showRestoreDetails(*entry.restoreResult, category);
}

std::vector<std::string> ActivityPage::metricValues() const {
    std::vector<std::string> found;
    for (const auto* value : values_)
        found.push_back(utf8(value->text()));
    return found;
}

} // namespace wynfold::ui
