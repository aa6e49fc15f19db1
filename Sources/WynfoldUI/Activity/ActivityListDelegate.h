// Paints the activity log's rows: the status symbol in the entry's tint, the title with the time
// of day, and the detail. A restore's title is drawn as the Kit's plain button with a leading
// symbol draws its label, "› <title>": underlined under the pointer, and carrying the focus ring
// of the current row. A restore's result links are widgets of the view's, which the delegate
// places under the title. Rows are 20 apart, inside 4 of margin all round.
#pragma once

#include "WynfoldUI/Activity/ActivityRowGeometry.h"

#include <QAbstractItemDelegate>
#include <QPersistentModelIndex>

namespace wynfold::ui {

// The part of a row a point is on.
struct ActivityRowSpot {
    enum class Part { none, row, titleButton };

    Part part = Part::none;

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
    // Places a row's links widget in the row's link area.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The row itself in the item's rect, without the spacing and the margins around it.
    QRect rowRect(const QRect& itemRect, const QModelIndex& index) const;
    ActivityRowGeometry geometry(const QRect& itemRect, const QModelIndex& index) const;
    // What `point` of the view's viewport is on, in the item of `index` at `itemRect`.
    ActivityRowSpot spotAt(const QRect& itemRect, const QModelIndex& index,
                           const QPoint& point) const;

    // Where the pointer is and where a press started, for the looks of a restore's title.
    void setPointer(const QModelIndex& hovered, ActivityRowSpot hoveredSpot,
                    const QModelIndex& pressed, ActivityRowSpot pressedSpot);

private:
    QPersistentModelIndex hovered_;
    ActivityRowSpot hoveredSpot_;
    QPersistentModelIndex pressed_;
    ActivityRowSpot pressedSpot_;
};

} // namespace wynfold::ui
