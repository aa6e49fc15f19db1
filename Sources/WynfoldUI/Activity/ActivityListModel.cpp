#include "WynfoldUI/Activity/ActivityListModel.h"

#include "WynfoldUI/Kit/QtText.h"

#include <algorithm>
#include <set>

namespace wynfold::ui {
namespace {

std::set<UUID> idsOf(const std::vector<ActivityRowPlan>& rows) {
    std::set<UUID> ids;
    for (const auto& row : rows)
        ids.insert(row.id);
    return ids;
}

// What a screen reader says after the title: the time, then the detail or the links.
QString accessibleDescription(const ActivityRowPlan& row) {
    QStringList parts{qt(row.time)};
    if (row.detail && !row.detail->empty())
        parts.append(qt(*row.detail));
    for (const auto& link : row.links)
        parts.append(qt(link.title));
    return parts.join(QStringLiteral(", "));
}

} // namespace

ActivityListModel::ActivityListModel(QObject* parent)
    : QAbstractListModel(parent) {}

void ActivityListModel::present(const std::vector<ActivityRowPlan>& rows) {
    if (rows == rows_)
        return;
    const auto nextIDs = idsOf(rows);
    // Entries are never reordered, but a plan with an id twice or in another order starts over.
    std::vector<UUID> keptInNewOrder;
    const auto shownIDs = idsOf(rows_);
    for (const auto& row : rows)
        if (shownIDs.contains(row.id))
            keptInNewOrder.push_back(row.id);
    std::vector<UUID> keptInShownOrder;
    for (const auto& row : rows_)
        if (nextIDs.contains(row.id))
            keptInShownOrder.push_back(row.id);
    if (nextIDs.size() != rows.size() || keptInNewOrder != keptInShownOrder) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
        return;
    }

    removeMissing(rows);
    insertNew(rows);
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (rows_[index] != rows[index]) {
            rows_[index] = rows[index];
            const auto changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
}

void ActivityListModel::removeMissing(const std::vector<ActivityRowPlan>& next) {
    const auto nextIDs = idsOf(next);
    const auto missing = [&](int row) { return !nextIDs.contains(rows_[row].id); };
    for (int last = static_cast<int>(rows_.size()) - 1; last >= 0; --last) {
        if (!missing(last))
            continue;
        int first = last;
        while (first > 0 && missing(first - 1))
            --first;
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        last = first;
    }
}

void ActivityListModel::insertNew(const std::vector<ActivityRowPlan>& next) {
    const auto shownIDs = idsOf(rows_);
    for (std::size_t first = 0; first < next.size(); ++first) {
        if (shownIDs.contains(next[first].id))
            continue;
        auto last = first;
        while (last + 1 < next.size() && !shownIDs.contains(next[last + 1].id))
            ++last;
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                     next.begin() + static_cast<std::ptrdiff_t>(first),
                     next.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        endInsertRows();
        first = last;
    }
}

int ActivityListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ActivityListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto& row = rows_[static_cast<std::size_t>(index.row())];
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
    return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

const ActivityRowPlan& ActivityListModel::row(int row) const {
    return rows_.at(static_cast<std::size_t>(row));
}

bool ActivityListModel::anyOpensDetails() const {
    return std::ranges::any_of(rows_, &ActivityRowPlan::titleOpensDetails);
}

} // namespace wynfold::ui
