// Paints the Windows page's list: an app group's header (the app's icon from the icon cache Home
// and Setups use, else the platform's own name for it, else the "app" symbol; its name and how
// many windows it has) and a window's row (its label with a dot while it is on screen, where it
// is, and a check mark when it is the chosen window). Every header has one height and every row
// another, so the list knows its whole height before it paints a thing, and only what scrolls
// into view is ever drawn or has its icon looked up.
#pragma once

#include "WynfoldUI/Kit/AppIconSource.h"
#include "WynfoldUI/Windows/WindowListPlan.h"

#include <QAbstractItemDelegate>
#include <map>
#include <tuple>

namespace wynfold::ui {

class WindowListDelegate final : public QAbstractItemDelegate {
    Q_OBJECT

public:
    static constexpr int rowSpacing = 5;    // between a header and a row, and between rows
    static constexpr int groupSpacing = 18; // between the last row of a group and the next header

    // `icons` is the shared icon cache unless given.
    explicit WindowListDelegate(QObject* parent = nullptr, AppIconSource icons = {});

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The item's own height and the space below it, down to the next item.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    int rowHeight() const { return rowHeight_; }
    // The part of the item's rect that is the item itself, without the space below it.
    QRect itemRect(const QRect& rect, const QModelIndex& index) const;

private:
    void paintHeader(QPainter& painter, const QStyleOptionViewItem& option,
                     const WindowGroupPlan& group) const;
    void paintRow(QPainter& painter, const QStyleOptionViewItem& option,
                  const WindowRowPlan& row) const;
    QPixmap icon(const WindowGroupPlan& group, const QColor& placeholder, qreal ratio) const;

    AppIconSource icons_;
    // Every header has this height and every row that one, whatever they show.
    int headerHeight_;
    int rowHeight_;
    // By group id, icon name, placeholder colour and pixel ratio.
    mutable std::map<std::tuple<std::string, std::string, QRgb, qreal>, QPixmap> drawnIcons_;
};

// The icon of an app's group at `size`: the icon cache's by the group's id unless the group is
// keyed by its process, else the app's named icon, else the "app" symbol in `placeholder`.
QPixmap windowGroupIcon(const WindowGroupPlan& group, const AppIconSource& icons, int size,
                        const QColor& placeholder, qreal devicePixelRatio);

} // namespace wynfold::ui
