#include "WynfoldUI/Windows/WindowListModel.h"

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"

#include <set>

namespace wynfold::ui {

WindowListModel::WindowListModel(QObject* parent)
    : QAbstractListModel(parent) {}

std::vector<WindowListModel::Entry>
WindowListModel::entriesOf(const std::vector<WindowGroupPlan>& groups) {
    std::vector<Entry> entries;
    for (const auto& group : groups) {
        Entry header{.key = "g:" + group.id, .kind = Kind::header, .header = group};
        header.header.rows.clear();
        entries.push_back(std::move(header));
        for (const auto& row : group.rows)
            entries.push_back(
                {.key = "w:" + std::to_string(row.id), .kind = Kind::row, .window = row});
    }
    return entries;
}

std::set<std::string> WindowListModel::keysOf(const std::vector<Entry>& entries) {
    std::set<std::string> keys;
    for (const auto& entry : entries)
        keys.insert(entry.key);
    return keys;
}

bool WindowListModel::showsSameItems(const std::vector<WindowGroupPlan>& groups) const {
    std::size_t index = 0;
    for (const auto& group : groups) {
        if (index >= entries_.size() || entries_[index].kind != Kind::header ||
            entries_[index].header.id != group.id)
            return false;
        ++index;
        for (const auto& row : group.rows) {
            if (index >= entries_.size() || entries_[index].kind != Kind::row ||
                entries_[index].window.id != row.id)
                return false;
            ++index;
        }
    }
    return index == entries_.size();
}

void WindowListModel::updateItems(const std::vector<WindowGroupPlan>& groups) {
    const auto changed = [this](std::size_t index) {
        const auto at = this->index(static_cast<int>(index));
        Q_EMIT dataChanged(at, at);
    };
    std::size_t index = 0;
    for (const auto& group : groups) {
        auto& header = entries_[index].header;
        if (header.appName != group.appName || header.icon != group.icon ||
            header.windowCount != group.windowCount) {
            header.appName = group.appName;
            header.icon = group.icon;
            header.windowCount = group.windowCount;
            changed(index);
        }
        ++index;
        for (const auto& row : group.rows) {
            if (entries_[index].window != row) {
                entries_[index].window = row;
                changed(index);
            }
            ++index;
        }
    }
}

void WindowListModel::present(const std::vector<WindowGroupPlan>& groups) {
    // A new picture of the same windows, or another one chosen, changes rows in place.
    if (showsSameItems(groups))
        return updateItems(groups);
    auto next = entriesOf(groups);
    if (entries_.empty()) {
        beginInsertRows({}, 0, static_cast<int>(next.size()) - 1);
        entries_ = std::move(next);
        endInsertRows();
        return;
    }
    const auto nextKeys = keysOf(next);
    removeMissing(nextKeys);

    // What stays must stand in the new order already; a list sorted anew starts over.
    const auto keptKeys = keysOf(entries_);
    std::vector<std::string> newOrder;
    for (const auto& entry : next)
        if (keptKeys.contains(entry.key))
            newOrder.push_back(entry.key);
    bool inOrder = nextKeys.size() == next.size() && newOrder.size() == entries_.size();
    for (std::size_t index = 0; inOrder && index < newOrder.size(); ++index)
        inOrder = newOrder[index] == entries_[index].key;
    if (!inOrder) {
        beginResetModel();
        entries_ = std::move(next);
        endResetModel();
        return;
    }

    insertNew(next, keptKeys);
    for (std::size_t index = 0; index < next.size(); ++index)
        if (entries_[index] != next[index]) {
            entries_[index] = std::move(next[index]);
            const auto changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
}

void WindowListModel::removeMissing(const std::set<std::string>& nextKeys) {
    const auto missing = [&](int row) { return !nextKeys.contains(entries_[row].key); };
    for (int last = static_cast<int>(entries_.size()) - 1; last >= 0; --last) {
        if (!missing(last))
            continue;
        int first = last;
        while (first > 0 && missing(first - 1))
            --first;
        beginRemoveRows({}, first, last);
        entries_.erase(entries_.begin() + first, entries_.begin() + last + 1);
        endRemoveRows();
        last = first;
    }
}

void WindowListModel::insertNew(const std::vector<Entry>& next,
                                const std::set<std::string>& shownKeys) {
    for (std::size_t first = 0; first < next.size(); ++first) {
        if (shownKeys.contains(next[first].key))
            continue;
        auto last = first;
        while (last + 1 < next.size() && !shownKeys.contains(next[last + 1].key))
            ++last;
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(first),
                        next.begin() + static_cast<std::ptrdiff_t>(first),
                        next.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        endInsertRows();
        first = last;
    }
}

int WindowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant WindowListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto& entry = entries_[static_cast<std::size_t>(index.row())];
    const bool isRow = entry.kind == Kind::row;
    switch (role) {
    case Qt::DisplayRole:
        return qt(isRow ? entry.window.title : entry.header.appName);
    case Qt::ToolTipRole:
        return isRow ? QVariant(plainToolTip(entry.window.title)) : QVariant();
    case Qt::AccessibleTextRole:
        return qt(isRow ? entry.window.accessibleName : entry.header.appName);
    case Qt::AccessibleDescriptionRole:
        return isRow ? QVariant() : QVariant(qt(entry.header.windowCount));
    case kindRole:
        return static_cast<int>(entry.kind);
    case windowIDRole:
        return isRow ? QVariant(entry.window.id) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags WindowListModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    const auto& entry = entries_[static_cast<std::size_t>(index.row())];
    // A header is never current, so the keyboard and a click pass it by.
    return entry.kind == Kind::row && entry.window.enabled
               ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
               : Qt::ItemNeverHasChildren;
}

WindowListModel::Kind WindowListModel::kind(int row) const {
    return entries_.at(static_cast<std::size_t>(row)).kind;
}

const WindowGroupPlan& WindowListModel::header(int row) const {
    return entries_.at(static_cast<std::size_t>(row)).header;
}

const WindowRowPlan& WindowListModel::window(int row) const {
    return entries_.at(static_cast<std::size_t>(row)).window;
}

QModelIndex WindowListModel::indexOf(std::uint32_t windowID) const {
    for (std::size_t row = 0; row < entries_.size(); ++row)
        if (entries_[row].kind == Kind::row && entries_[row].window.id == windowID)
            return index(static_cast<int>(row));
    return {};
}

std::vector<WindowGroupPlan> WindowListModel::headers() const {
    std::vector<WindowGroupPlan> found;
    for (const auto& entry : entries_)
        if (entry.kind == Kind::header)
            found.push_back(entry.header);
    return found;
}

std::vector<WindowRowPlan> WindowListModel::windows() const {
    std::vector<WindowRowPlan> found;
    for (const auto& entry : entries_)
        if (entry.kind == Kind::row)
            found.push_back(entry.window);
    return found;
}

} // namespace wynfold::ui
