// The Activity page: the figures of this session in one card, then what happened while the app
// runs, newest first. A restore's entry leads into that restore's details. The log is an item
// model of the plan's rows in a list view, so a new entry inserts one row.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Text/TimeOfDayFormat.h"
#include "WynfoldUI/Activity/ActivityPlan.h"

#include <QWidget>

namespace wynfold::ui {

class ActivityListModel;
class ActivityListView;
class EmptyContentView;
class PlainLabel;

class ActivityPage final : public QWidget {
    Q_OBJECT

public:
    // `times` formats each entry's time of day; the app passes the user's locale.
    ActivityPage(WynfoldModel& model, TimeOfDayFormat times, QWidget* parent = nullptr);

    // Shows the model's state now; does nothing while the page is hidden, and runs again when
    // it shows.
    void sync(const WynfoldModel& model);

    std::vector<std::string> metricValues() const;
    const ActivityListModel& entries() const { return *entries_; }
    ActivityListView& list() const { return *list_; }

protected:
    // Opened, the page shows its newest entry first: the log grows at its top, and a scroll
    // kept from an earlier visit would hide what happened since.
    void showEvent(QShowEvent* event) override;

private:
    void openDetails(const UUID& entryID, std::optional<RestoreResultCategory> category);

    WynfoldModel& model_;
    TimeOfDayFormat times_;
    std::array<PlainLabel*, 3> values_{};
    std::array<PlainLabel*, 3> labels_{};
    EmptyContentView* empty_;
    ActivityListModel* entries_;
    ActivityListView* list_;
};

} // namespace wynfold::ui
