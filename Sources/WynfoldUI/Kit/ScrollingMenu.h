// A pop-up menu as the kit draws menus, in one column that scrolls where it is taller than the
// room it opens in (Qt's own menu would lay such a menu out in columns, past the screen's edge),
// whose rows are made as they come into view: a menu of thousands of rows opens as quickly as one
// of ten. Its rows are the app's actions, plain texts, rules, submenus and runs of rows made one
// at a time. It keeps its place on the screen when its rows change while it is open.
#pragma once

#include <QAction>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QScrollBar;
class QStyleOptionMenuItem;

namespace wynfold::ui {

class ScrollingMenu final : public QWidget {
    Q_OBJECT

public:
    // One row of a run, as it shows.
    struct Item {
        QString text; // shown as it is: an "&" is a character
        QIcon icon;
        QString toolTip;        // under the pointer; empty for none
        QString accessibleName; // what a screen reader reads; the text when empty
    };
    // `count` rows made by `item` as they come into view; choosing one calls `choose` with its
    // index. `textWidth` is the width of the run's widest text, `icons` whether any row has an
    // icon: both set the menu's width, which the run does not measure.
    struct Run {
        int count = 0;
        std::function<Item(int)> item;
        std::function<void(int)> choose;
        bool enabled = true;
        int textWidth = 0;
        bool icons = false;
    };
    // A row of plain text, shown as a disabled item.
    struct Text {
        QString text;
    };
    struct Separator {};
    struct Submenu {
        QString title;
        bool enabled = true;
        ScrollingMenu* menu = nullptr;
    };
    using Entry = std::variant<QAction*, Text, Separator, Submenu, Run>;

    // Where an open menu of a given size stands, in global coordinates.
    using Placement = std::function<QPoint(QSize)>;

    explicit ScrollingMenu(QWidget* parent = nullptr);
    ~ScrollingMenu() override;

    // Shows `entries` from now on, also while the menu is open. An action's row follows the
    // action's text, icon, enabled state and tooltip, and triggers it when chosen.
    void setEntries(std::vector<Entry> entries);
    // Opens the menu where `place` puts it, at most `maximumHeight` tall; it scrolls beyond
    // that. While it is open, a change of its size puts it where `place` says again.
    void open(Placement place, int maximumHeight);
    // Closes it and the menus it opened. A menu closes only so, or by a press outside it: Qt's
    // close of every pop-up when the app loses the focus leaves it open
    // (`kitMenu::keepOpenWhenTheAppIsDeactivated`).
    void closeAll();

    // The rows, for what reads them: a screen reader, a test.
    int rowCount() const;
    enum class RowKind { item, text, separator, submenu };
    struct Row {
        RowKind kind = RowKind::item;
        Item item;
        bool enabled = true;
    };
    Row row(int index) const;
    // Chooses the row at `index`, as a click on it does.
    void choose(int index);
    // The row the keyboard or the pointer is on; none when there is none.
    std::optional<int> highlighted() const { return highlighted_; }
    // The submenu a submenu row opens; null for any other row.
    ScrollingMenu* submenuAt(int index) const;
    // The row's place within the menu while it is in view; empty when it is scrolled away.
    QRect rowRect(int index) const;
    // The menu that opened this one as its submenu, if any.
    ScrollingMenu* parentMenu() const { return parentMenu_; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // Fires when the menu is about to open, before it measures itself.
    void aboutToShow();
    // Fires when the menu has closed.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Where an entry's rows begin, in the row numbers and in pixels from the content's top.
    struct Span {
        int firstRow = 0;
        int rows = 0;
        int top = 0;
        int rowHeight = 0;
    };
    struct Located {
        std::size_t entry = 0;
        int offset = 0; // within a run
    };

    void layOut();
    Located locate(int row) const;
    std::optional<int> rowAt(QPoint point) const;
    bool isSelectable(int row) const;
    std::optional<int> nextSelectable(int from, int step) const;
    QRect viewport() const;
    int contentHeight() const;
    void setHighlighted(std::optional<int> row, bool fromKeyboard);
    void scrollTo(int row);
    void scrollBy(int pixels);
    void placeAgain();
    void openSubmenu(int row, bool highlightFirst);
    void closeSubmenu();
    ScrollingMenu& rootMenu();
    QStyleOptionMenuItem optionFor(int row) const;
    // Hands a pointer event over this menu's parent on to the parent; whether it was there.
    bool givenToParent(QMouseEvent* event);
    void watch(QAction* action);

    std::vector<Entry> entries_;
    std::vector<Span> spans_;
    int rows_ = 0;
    bool hasIcons_ = false;
    int maximumHeight_ = 0;
    int offset_ = 0; // the content scrolled away above the viewport
    Placement place_;
    std::optional<int> highlighted_;
    bool pressedInside_ = false;
    QScrollBar* scrollBar_;
    QTimer submenuTimer_;
    QPointer<ScrollingMenu> openSubmenu_;
    ScrollingMenu* parentMenu_ = nullptr;
    std::vector<QMetaObject::Connection> watched_;
};

} // namespace wynfold::ui
