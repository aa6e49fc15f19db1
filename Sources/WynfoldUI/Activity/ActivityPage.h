// The Activity page: the figures of this session in one card, then what happened while the app
// runs, newest first. A restore's entry leads into that restore's details. Rows are kept per
// entry, so a new entry adds one row.
#pragma once

#include "WynfoldCore/Text/TimeOfDayFormat.h"
#include "WynfoldUI/Activity/ActivityPlan.h"

#include <QWidget>
#include <map>

class QScrollArea;
class QVBoxLayout;

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class ActivityRow;
class EmptyContentView;
class PlainLabel;

class ActivityPage final : public QWidget {
    Q_OBJECT

public:
    // `times` formats each entry's time of day; the app passes the user's locale.
    ActivityPage(WynfoldModel& model, TimeOfDayFormat times, QWidget* parent = nullptr);

    // Shows the model's state now; does nothing while the page is hidden, and runs again when
    // it shows.
    void sync();

    std::vector<std::string> metricValues() const;
    std::vector<ActivityRow*> rows() const;
    EmptyContentView* emptyState() const { return empty_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void presentRows(const std::vector<ActivityRowPlan>& rows);
    void openDetails(const UUID& entryID, std::optional<RestoreResultCategory> category);

    WynfoldModel& model_;
    TimeOfDayFormat times_;
    std::array<PlainLabel*, 3> values_{};
    std::array<PlainLabel*, 3> labels_{};
    EmptyContentView* empty_;
    QScrollArea* scroll_;
    QVBoxLayout* entries_;
    std::map<UUID, ActivityRow*> rows_;
    std::vector<ActivityRowPlan> shownRows_;
};

} // namespace wynfold::ui
