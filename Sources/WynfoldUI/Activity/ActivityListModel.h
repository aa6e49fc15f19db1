// The activity log as an item model: one item per row of the Activity page's plan, newest first.
// A new entry is one row inserted at the top, the oldest entry falling off one row removed at the
// bottom, so the view's current row and its scroll position live on while the log grows.
#pragma once

#include "WynfoldUI/Activity/ActivityPlan.h"
#include "WynfoldUI/Kit/KeyedListModel.h"

#include <vector>

namespace wynfold::ui {

using ActivityRows = KeyedListModel<ActivityRowPlan, &ActivityRowPlan::id>;

class ActivityListModel final : public ActivityRows {
    Q_OBJECT

public:
    enum Role {
        opensDetailsRole = Qt::UserRole + 1, // whether the row opens a restore's details
    };

    explicit ActivityListModel(QObject* parent = nullptr);

    void present(const std::vector<ActivityRowPlan>& rows);

    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Whether any row opens a restore's details.
    bool anyOpensDetails() const;
};

} // namespace wynfold::ui
