// The activity log as an item model: one item per row of the Activity page's plan, newest first.
// A new plan removes, inserts and changes only what differs (a new entry is one row inserted at
// the top, the oldest entry falling off one row removed at the bottom), so the view's current row
// and its scroll position live on while the log grows.
#pragma once

#include "WynfoldUI/Activity/ActivityPlan.h"

#include <QAbstractListModel>
#include <vector>

namespace wynfold::ui {

class ActivityListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        opensDetailsRole = Qt::UserRole + 1, // whether the row opens a restore's details
    };

    explicit ActivityListModel(QObject* parent = nullptr);

    void present(const std::vector<ActivityRowPlan>& rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const ActivityRowPlan& row(int row) const;
    // What the list shows, in order.
    const std::vector<ActivityRowPlan>& rows() const { return rows_; }
    // Whether any row opens a restore's details.
    bool anyOpensDetails() const;

private:
    void removeMissing(const std::vector<ActivityRowPlan>& next);
    void insertNew(const std::vector<ActivityRowPlan>& next);

    std::vector<ActivityRowPlan> rows_;
};

} // namespace wynfold::ui
