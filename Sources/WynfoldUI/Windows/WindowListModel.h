// The Windows page's list as an item model: each app group's header, then that app's windows,
// group after group, straight from the plan. A new plan removes, inserts and changes only what
// differs, so a window's index (and the view's current row with it) lives on while the search
// narrows the list or the desktop changes around it.
#pragma once

#include "WynfoldUI/Windows/WindowListPlan.h"

#include <QAbstractListModel>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace wynfold::ui {

class WindowListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        kindRole = Qt::UserRole + 1, // a `WindowListModel::Kind`
        windowIDRole,                // a row's window id
    };
    enum class Kind { header, row };

    explicit WindowListModel(QObject* parent = nullptr);

    void present(const std::vector<WindowGroupPlan>& groups);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Kind kind(int row) const;
    // The header's group (its rows left out), for a header's row.
    const WindowGroupPlan& header(int row) const;
    // The window's row, for a row's row.
    const WindowRowPlan& window(int row) const;
    QModelIndex indexOf(std::uint32_t windowID) const;

    // What the list shows, in order.
    std::vector<WindowGroupPlan> headers() const;
    std::vector<WindowRowPlan> windows() const;

private:
    struct Entry {
        std::string key; // unique among headers and rows
        Kind kind = Kind::header;
        WindowGroupPlan header;
        WindowRowPlan window;

        bool operator==(const Entry&) const = default;
    };

    // Whether the groups have the headers and rows shown now, in the same order.
    bool showsSameItems(const std::vector<WindowGroupPlan>& groups) const;
    void updateItems(const std::vector<WindowGroupPlan>& groups);
    static std::vector<Entry> entriesOf(const std::vector<WindowGroupPlan>& groups);
    static std::set<std::string> keysOf(const std::vector<Entry>& entries);
    void removeMissing(const std::set<std::string>& nextKeys);
    // Inserts the entries of `next` that are not among `shownKeys`, the keys shown now.
    void insertNew(const std::vector<Entry>& next, const std::set<std::string>& shownKeys);

    std::vector<Entry> entries_;
};

} // namespace wynfold::ui
