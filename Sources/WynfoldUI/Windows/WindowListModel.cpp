/*
 * Turns the plan's groups into one flat list of keyed entries, each group's header followed by its
 * windows, and answers a Qt view from that list. present() rebuilds all the entries and hands them
 * to the base class through showRows(); data(), flags() and the accessors read them back through
 * row() or rows(). An entry fills just the half that matches its kind, so readers look at the kind
 * first.
 */
#include "WynfoldUI/Windows/WindowListModel.h"

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"

namespace wynfold::ui {

WindowListModel::WindowListModel(QObject* parent)
    : WindowListItems(parent) {}

void WindowListModel::present(const std::vector<WindowGroupPlan>& groups) {
    std::vector<WindowListItem> items;
    for (const auto& group : groups) {
        // The prefixes keep the two kinds of key apart: a group whose id is "12" and window 12
        // become "g:12" and "w:12".
        WindowListItem header{.key = "g:" + group.id, .kind = Kind::header, .header = group};
        // Each window gets an entry of its own below. Left in the header, the rows would also make
        // the header's entry compare unequal whenever one window's title or selection changed.
        header.header.rows.clear();
        items.push_back(std::move(header));
        for (const auto& row : group.rows)
            items.push_back(
                {.key = "w:" + std::to_string(row.id), .kind = Kind::row, .window = row});
    }
    showRows(std::move(items));
}

QVariant WindowListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto& entry = row(index.row());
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
    // A row loses its enabled flag while the plan marks it disabled. Neither kind is selectable in
    // Qt's sense, as the chosen window is a field of its plan.
    const auto& entry = row(index.row());
    // A header is never current, so the keyboard and a click pass it by.
    return entry.kind == Kind::row && entry.window.enabled
               ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
               : Qt::ItemNeverHasChildren;
}

WindowListModel::Kind WindowListModel::kind(int row) const {
    return this->row(row).kind;
}

// Asked for a window's row, this gives an empty group, because present() fills the header of
// header entries alone.
const WindowGroupPlan& WindowListModel::header(int row) const {
    return this->row(row).header;
}

const WindowRowPlan& WindowListModel::window(int row) const {
    return this->row(row).window;
}

QModelIndex WindowListModel::indexOf(std::uint32_t windowID) const {
    // The kind is compared as well because a header's unused window has the id 0, so a search for
    // 0 would otherwise stop at the first header.
    for (int row = 0; row < rowCount(); ++row)
        if (this->row(row).kind == Kind::row && this->row(row).window.id == windowID)
            return index(row);
    return {};
}

std::vector<WindowGroupPlan> WindowListModel::headers() const {
    std::vector<WindowGroupPlan> found;
    for (const auto& entry : rows())
        if (entry.kind == Kind::header)
            found.push_back(entry.header);
    return found;
}

std::vector<WindowRowPlan> WindowListModel::windows() const {
    std::vector<WindowRowPlan> found;
    for (const auto& entry : rows())
        if (entry.kind == Kind::row)
            found.push_back(entry.window);
    return found;
}

} // namespace wynfold::ui
