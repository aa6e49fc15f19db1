// Paints the activity log's rows: the status symbol in the entry's tint, the title with the time
// of day, the detail or a restore's result links, and on a restore's row the chevron at the far
// edge, which shows the pointer over it and a press as the kit's icon buttons do and carries the
// focus ring of the current row. Rows are 20 apart, inside 4 of margin all round.
#pragma once

#include "WynfoldUI/Activity/ActivityRowGeometry.h"

#include <QAbstractItemDelegate>
#include <QPersistentModelIndex>
#include <cstddef>

namespace wynfold::ui {

// The part of a row a point is on.
struct ActivityRowSpot {
    enum class Part { none, row, chevron, link };

    Part part = Part::none;
    std::size_t link = 0; // for a link, its place among the row's links

    bool operator==(const ActivityRowSpot&) const = default;
};

class ActivityListDelegate final : public QAbstractItemDelegate {
    Q_OBJECT

public:
    static constexpr int rowSpacing = 20;
    static constexpr int margin = 4;

    explicit ActivityListDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The row's height at the view's width, with the space above and below it that is its own.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The row itself in the item's rect, without the spacing and the margins around it.
    QRect rowRect(const QRect& itemRect, const QModelIndex& index) const;
    ActivityRowGeometry geometry(const QRect& itemRect, const QModelIndex& index) const;
    // What `point` of the view's viewport is on, in the item of `index` at `itemRect`.
    ActivityRowSpot spotAt(const QRect& itemRect, const QModelIndex& index,
                           const QPoint& point) const;

    // Where the pointer is and where a press started, for the looks of the chevron and links.
    void setPointer(const QModelIndex& hovered, ActivityRowSpot hoveredSpot,
                    const QModelIndex& pressed, ActivityRowSpot pressedSpot);

private:
    QPersistentModelIndex hovered_;
    ActivityRowSpot hoveredSpot_;
    QPersistentModelIndex pressed_;
    ActivityRowSpot pressedSpot_;
};

} // namespace wynfold::ui
