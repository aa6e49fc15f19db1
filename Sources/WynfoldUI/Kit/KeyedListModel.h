// A list model over rows that each carry a key unique among them. A new list of rows removes,
// inserts and changes only what differs (a new entry on top is one row inserted, a window gone one
// row removed), so that a view's current row and its scroll position live on while the list
// grows, shrinks or changes in place. Rows kept in another order, or a key given twice, start the
// list over.
#pragma once

#include <QAbstractListModel>
#include <cstddef>
#include <functional>
#include <set>
#include <type_traits>
#include <vector>

namespace wynfold::ui {

template <typename Row, auto keyOf> class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    // What the list shows, in order.
    const std::vector<Row>& rows() const { return rows_; }
    const Row& row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

protected:
    void showRows(std::vector<Row> next);

private:
    using Key = std::remove_cvref_t<std::invoke_result_t<decltype(keyOf), const Row&>>;

    static std::set<Key> keysOf(const std::vector<Row>& rows);
    // Whether the rows both lists keep stand in the same order in both.
    bool keepsOrder(const std::vector<Row>& next, const std::set<Key>& nextKeys,
                    const std::set<Key>& shownKeys) const;
    void removeMissing(const std::set<Key>& nextKeys);
    void insertNew(const std::vector<Row>& next, const std::set<Key>& shownKeys);

    std::vector<Row> rows_;
};

template <typename Row, auto keyOf>
void KeyedListModel<Row, keyOf>::showRows(std::vector<Row> next) {
    if (next == rows_)
        return;
    const auto nextKeys = keysOf(next);
    const auto shownKeys = keysOf(rows_);
    if (nextKeys.size() != next.size() || !keepsOrder(next, nextKeys, shownKeys)) {
        beginResetModel();
        rows_ = std::move(next);
        endResetModel();
        return;
    }
    removeMissing(nextKeys);
    insertNew(next, shownKeys);
    for (std::size_t index = 0; index < next.size(); ++index)
        if (rows_[index] != next[index]) {
            rows_[index] = std::move(next[index]);
            const auto changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
}

template <typename Row, auto keyOf>
std::set<typename KeyedListModel<Row, keyOf>::Key>
KeyedListModel<Row, keyOf>::keysOf(const std::vector<Row>& rows) {
    std::set<Key> keys;
    for (const auto& row : rows)
        keys.insert(std::invoke(keyOf, row));
    return keys;
}

template <typename Row, auto keyOf>
bool KeyedListModel<Row, keyOf>::keepsOrder(const std::vector<Row>& next,
                                            const std::set<Key>& nextKeys,
                                            const std::set<Key>& shownKeys) const {
    std::vector<Key> keptInNewOrder;
    for (const auto& row : next)
        if (shownKeys.contains(std::invoke(keyOf, row)))
            keptInNewOrder.push_back(std::invoke(keyOf, row));
    std::vector<Key> keptInShownOrder;
    for (const auto& row : rows_)
        if (nextKeys.contains(std::invoke(keyOf, row)))
            keptInShownOrder.push_back(std::invoke(keyOf, row));
    return keptInNewOrder == keptInShownOrder;
}

template <typename Row, auto keyOf>
void KeyedListModel<Row, keyOf>::removeMissing(const std::set<Key>& nextKeys) {
    const auto missing = [&](int row) {
        return !nextKeys.contains(std::invoke(keyOf, rows_[static_cast<std::size_t>(row)]));
    };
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

template <typename Row, auto keyOf>
void KeyedListModel<Row, keyOf>::insertNew(const std::vector<Row>& next,
                                           const std::set<Key>& shownKeys) {
    const auto isNew = [&](std::size_t index) {
        return !shownKeys.contains(std::invoke(keyOf, next[index]));
    };
    for (std::size_t first = 0; first < next.size(); ++first) {
        if (!isNew(first))
            continue;
        auto last = first;
        while (last + 1 < next.size() && isNew(last + 1))
            ++last;
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                     next.begin() + static_cast<std::ptrdiff_t>(first),
                     next.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        endInsertRows();
        first = last;
    }
}

} // namespace wynfold::ui
