// The Windows page's list as an item model: each app group's header, then that app's windows,
// group after group, straight from the plan. A window's index (and the view's current row with
// it) lives on while the search narrows the list or the desktop changes around it.
#pragma once

#include "WynfoldUI/Kit/KeyedListModel.h"
#include "WynfoldUI/Windows/WindowListPlan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wynfold::ui {

// One item of the list: an app group's header (its rows left out) or one window's row.
struct WindowListItem {
    enum class Kind { header, row };

    std::string key; // unique among headers and rows
    Kind kind = Kind::header;
    WindowGroupPlan header;
    WindowRowPlan window;

    bool operator==(const WindowListItem&) const = default;
};

using WindowListItems = KeyedListModel<WindowListItem, &WindowListItem::key>;

class WindowListModel final : public WindowListItems {
    Q_OBJECT

public:
    enum Role {
        kindRole = Qt::UserRole + 1, // a `WindowListModel::Kind`
        windowIDRole,                // a row's window id
    };
    using Kind = WindowListItem::Kind;

    explicit WindowListModel(QObject* parent = nullptr);

    void present(const std::vector<WindowGroupPlan>& groups);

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
};

} // namespace wynfold::ui
