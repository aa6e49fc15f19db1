/*
 * Serves the plan's rows to the view and to screen readers. present hands a new set of rows to the
 * keyed base class, which holds them; data and flags read them back by row number.
 */
#include "WynfoldUI/Activity/ActivityListModel.h"

#include "WynfoldUI/Kit/QtText.h"

#include <algorithm>

namespace wynfold::ui {
namespace {

// What a screen reader says after the title: the time, then the detail or the links.
QString accessibleDescription(const ActivityRowPlan& row) {
    // An empty detail is skipped, as it would leave a stray comma at the end. A row at 9:41 with
    // links A and B reads "9:41, A, B".
    QStringList parts{qt(row.time)};
    if (row.detail && !row.detail->empty())
        parts.append(qt(*row.detail));
    for (const auto& link : row.links)
        parts.append(qt(link.title));
    return parts.join(QStringLiteral(", "));
}

} // namespace

ActivityListModel::ActivityListModel(QObject* parent)
    : ActivityRows(parent) {}

void ActivityListModel::present(const std::vector<ActivityRowPlan>& rows) {
    showRows(rows);
}

QVariant ActivityListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto& row = this->row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return qt(row.title);
    case Qt::AccessibleDescriptionRole:
        return accessibleDescription(row);
    case opensDetailsRole:
        return row.titleOpensDetails;
    default:
        return {};
    }
}

Qt::ItemFlags ActivityListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    // Rows are enabled but not selectable: the view marks a row through its current index alone.
    return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

bool ActivityListModel::anyOpensDetails() const {
    return std::ranges::any_of(rows(), &ActivityRowPlan::titleOpensDetails);
}

} // namespace wynfold::ui
