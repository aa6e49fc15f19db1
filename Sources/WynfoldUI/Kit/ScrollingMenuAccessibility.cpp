/*
 * Presents a ScrollingMenu to assistive technology through Qt's accessibility interfaces. A
 * factory gives each menu one object, which makes a child object for a row when that row is first
 * asked for and keeps its id by row index. Row objects hold no copy of the row: each query goes
 * back to the menu, and a chosen action ends in the menu's own `choose`. The menu reports through
 * `tellAccessibility`, which sends Qt the matching event or, when the rows change, drops the row
 * objects so that no index stands for an old row.
 */
#include "WynfoldUI/Kit/ScrollingMenuAccessibility.h"

#include "WynfoldUI/Kit/ScrollingMenu.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <map>

namespace wynfold::ui {
namespace {

// Knows its row only by index, so it is good for one set of entries; `forgetRows` deletes it when
// they change. The guarded pointer covers a menu destroyed while this object still exists.
class RowAccessibility final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessibility(ScrollingMenu& menu, int row)
        : menu_(&menu)
        , row_(row) {}

    bool isValid() const override { return menu_ && row_ < menu_->rowCount(); }
    // A row has no QObject, so Qt can't find or release this interface through one; the menu's
    // object registers and deletes it by id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        const auto row = menu_->row(row_);
        switch (kind) {
        case QAccessible::Name:
            return row.item.accessibleName.isEmpty() ? row.item.text : row.item.accessibleName;
        case QAccessible::Description:
            return row.item.toolTip;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Screen coordinates, as Qt expects: a row at (0, 40) in a menu whose corner is at (100, 200)
    // gives (100, 240). A row scrolled out of view gives an empty rectangle.
    QRect rect() const override {
        if (!isValid())
            return {};
        const auto place = menu_->rowRect(row_);
        return place.isEmpty() ? QRect() : QRect(menu_->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::Role role() const override {
        if (!isValid())
            return QAccessible::NoRole;
        switch (menu_->row(row_).kind) {
        case ScrollingMenu::RowKind::separator:
            return QAccessible::Separator;
        case ScrollingMenu::RowKind::text:
            return QAccessible::StaticText;
        case ScrollingMenu::RowKind::item:
        case ScrollingMenu::RowKind::submenu:
            break;
        }
        return QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const auto row = menu_->row(row_);
        // Texts and rules can't take the focus, even if their row says it is enabled.
        const bool selectable = row.enabled && (row.kind == ScrollingMenu::RowKind::item ||
                                                row.kind == ScrollingMenu::RowKind::submenu);
        state.disabled = !row.enabled;
        state.focusable = selectable;
        // An empty highlight equals no row number, so without one no row is focused.
        state.focused = selectable && menu_->highlighted() == row_;
        state.hotTracked = state.focused;
        state.hasPopup = row.kind == ScrollingMenu::RowKind::submenu;
        state.invisible = !menu_->isVisible();
        state.offscreen = menu_->rowRect(row_).isEmpty();
        return state;
    }

    // The cast to the action base must come before the conversion to `void*`: with two bases, that
    // part of the object has its own address, which a bare `this` would miss.
    void* interface_cast(QAccessible::InterfaceType kind) override {
        return kind == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        if (!isValid() || !menu_->row(row_).enabled)
            return {};
        return {menu_->submenuAt(row_) ? showMenuAction() : pressAction()};
    }
    // A disabled row offers no action names, so it can't be chosen here. Nothing may touch a
    // member after `choose`: if it leads to a change of rows, `forgetRows` deletes this object.
    void doAction(const QString& name) override {
        if (isValid() && actionNames().contains(name))
            menu_->choose(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<ScrollingMenu> menu_;
    int row_;
};

class MenuAccessibility final : public QAccessibleWidget {
public:
    explicit MenuAccessibility(ScrollingMenu* menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
    // Qt holds the row objects by id and no QObject's end would remove them, so they go with the
    // menu's object.
    ~MenuAccessibility() override { forgetRows(); }

    int childCount() const override { return menu()->rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // A new map entry starts as id 0, which means not yet made; later calls for the same index
        // return the same object.
        auto& id = rows_[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new RowAccessibility(*menu(), index));
        return QAccessible::accessibleInterface(id);
    }
    // Looks only among rows already made, since a row that was never asked for has no object to
    // compare.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : rows_)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    // Takes screen coordinates. Rows out of view are passed over by their empty rectangle, and
    // only the row that is hit gets an object.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int index = 0; index < childCount(); ++index)
            if (const auto place = menu()->rowRect(index);
                !place.isEmpty() &&
                QRect(menu()->mapToGlobal(place.topLeft()), place.size()).contains(x, y))
                return child(index);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const auto row = menu()->highlighted();
        return row ? child(*row) : nullptr;
    }

    // The rows changed: the objects made for the old ones go.
    void forgetRows() {
        for (const auto& [index, id] : rows_)
            QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }

private:
    // The cast holds because the constructor accepts nothing but a ScrollingMenu.
    ScrollingMenu* menu() const { return static_cast<ScrollingMenu*>(widget()); }

    // Row index to Qt's id for its object; mutable because the const lookups fill it.
    mutable std::map<int, QAccessible::Id> rows_;
};

// Null for any other class leaves Qt free to ask its other factories.
QAccessibleInterface* menuAccessibility(const QString&, QObject* object) {
    if (auto* menu = qobject_cast<ScrollingMenu*>(object))
        return new MenuAccessibility(menu);
    return nullptr;
}

} // namespace

void installScrollingMenuAccessibility() {
    // The static's initialiser runs once, so repeated calls install the factory once.
    static const bool installed = [] {
        QAccessible::installFactory(menuAccessibility);
        return true;
    }();
    (void)installed;
}

void tellAccessibility(ScrollingMenu& menu, ScrollingMenuChange change, std::optional<int> row) {
    switch (change) {
    case ScrollingMenuChange::rows:
        if (auto* shown =
                dynamic_cast<MenuAccessibility*>(QAccessible::queryAccessibleInterface(&menu)))
            shown->forgetRows();
        return;
    case ScrollingMenuChange::opened: {
        QAccessibleEvent event(&menu, QAccessible::PopupMenuStart);
        QAccessible::updateAccessibility(&event);
        return;
    }
    case ScrollingMenuChange::closed: {
        QAccessibleEvent event(&menu, QAccessible::PopupMenuEnd);
        QAccessible::updateAccessibility(&event);
        return;
    }
    case ScrollingMenuChange::focus: {
        QAccessibleEvent event(&menu, QAccessible::Focus);
        // The child is the row index that `child` takes, so row 3 reports the fourth row; -1 means
        // the menu itself, when no row is highlighted.
        event.setChild(row.value_or(-1));
        QAccessible::updateAccessibility(&event);
        return;
    }
    }
}

} // namespace wynfold::ui
