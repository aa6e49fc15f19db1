#include "WynfoldUI/Activity/ActivityPage.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Activity/ActivityRow.h"
#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/KeptWidgets.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/RoundedFill.h"
#include "WynfoldUI/Kit/ScrollContent.h"
#include "WynfoldUI/Kit/SectionLabel.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Shell/ModelSync.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

namespace wynfold::ui {
namespace {

// The card of the three figures: the surface colour, no outline.
class MetricsCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        fillRoundedShape(*this, WynfoldTheme::of(palette()).surface, 14);
    }
};

} // namespace

ActivityPage::ActivityPage(WynfoldModel& model, TimeOfDayFormat times, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , times_(std::move(times))
    , empty_(new EmptyContentView(this))
    , scroll_(new QScrollArea(this))
    , entries_(new QVBoxLayout()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);

    auto* card = new MetricsCard(this);
    auto* metrics = new QHBoxLayout(card);
    metrics->setContentsMargins(22, 22, 22, 22);
    metrics->setSpacing(28);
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

    column->addWidget(empty_, 1);
    auto* content = new ScrollContent(scroll_);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(4, 4, 4, 4);
    entries_->setSpacing(20);
    contentColumn->addLayout(entries_);
    contentColumn->addStretch();
    content->setAutoFillBackground(false);
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);

    new ModelSync(model_, this, [this] { sync(); });
}

void ActivityPage::sync() {
    if (!isVisible())
        return;
    const auto plan = activityPlan(readActivityState(model_), times_);
    for (std::size_t index = 0; index < plan.metrics.size(); ++index) {
        values_[index]->setText(plan.metrics[index].value);
        labels_[index]->setText(plan.metrics[index].label);
    }
    empty_->setVisible(plan.emptyState.has_value());
    if (plan.emptyState)
        empty_->present(*plan.emptyState);
    scroll_->setVisible(!plan.emptyState);
    if (plan.rows != shownRows_)
        presentRows(plan.rows);
}

void ActivityPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sync();
}

void ActivityPage::presentRows(const std::vector<ActivityRowPlan>& rows) {
    std::set<UUID> kept;
    for (const auto& row : rows)
        kept.insert(row.id);
    dropMissing(rows_, kept);
    while (auto* item = entries_->takeAt(0))
        delete item;
    auto* content = scroll_->widget();
    for (const auto& plan : rows) {
        auto*& row = rows_[plan.id];
        if (!row)
            row = new ActivityRow(
                [this, id = plan.id](std::optional<RestoreResultCategory> category) {
                    openDetails(id, category);
                },
                content);
        row->present(plan);
        entries_->addWidget(row);
    }
    shownRows_ = rows;
}

void ActivityPage::openDetails(const UUID& entryID, std::optional<RestoreResultCategory> category) {
    for (const auto& entry : model_.activity())
        if (entry.id == entryID && entry.restoreResult)
            return model_.showRestoreDetails(*entry.restoreResult, category);
}

std::vector<std::string> ActivityPage::metricValues() const {
    std::vector<std::string> found;
    for (const auto* value : values_)
        found.push_back(utf8(value->text()));
    return found;
}

std::vector<ActivityRow*> ActivityPage::rows() const {
    return widgetsIn<ActivityRow>(*entries_);
}

} // namespace wynfold::ui
