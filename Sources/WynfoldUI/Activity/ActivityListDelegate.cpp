#include "WynfoldUI/Activity/ActivityListDelegate.h"

#include "WynfoldUI/Activity/ActivityListModel.h"
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace wynfold::ui {
namespace {

constexpr double chevronRadius = 7;

const ActivityRowPlan* planOf(const QModelIndex& index) {
    const auto* model = qobject_cast<const ActivityListModel*>(index.model());
    return model && index.isValid() ? &model->row(index.row()) : nullptr;
}

int viewWidth(const QStyleOptionViewItem& option) {
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

qreal pixelRatio(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->devicePixelRatioF() : 1.0;
}

// The chevron as the kit's plain icon button draws it: a face only under the pointer or while
// pressed, and the focus ring inside its edge.
void paintChevron(QPainter& painter, const QRect& box, bool hovered, bool down, bool focused,
                  const WynfoldTheme& theme, qreal ratio) {
    const auto colors = ControlColors::of(theme);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    if (hovered || down) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(down ? colors.fillPressed : colors.fillHovered);
        painter.drawRoundedRect(frame, chevronRadius, chevronRadius);
    }
    // A gap outside the chevron's face, within its row.
    if (focused)
        paintFocusRing(painter, colors.focusRing, frame.adjusted(-2, -2, 2, 2), chevronRadius + 2);
    constexpr int symbol = ActivityRowGeometry::chevronSymbolSize;
    const QRect symbolBox(box.left() + (box.width() - symbol) / 2,
                          box.top() + (box.height() - symbol) / 2, symbol, symbol);
    painter.drawPixmap(symbolBox, symbolPixmap("chevron.right", theme.secondary, symbol, ratio));
    painter.restore();
}

} // namespace

ActivityListDelegate::ActivityListDelegate(QObject* parent)
    : QAbstractItemDelegate(parent) {}

QRect ActivityListDelegate::rowRect(const QRect& itemRect, const QModelIndex& index) const {
    const auto* row = planOf(index);
    if (!row)
        return {};
    const int top = index.row() == 0 ? margin : 0;
    return {itemRect.left() + margin, itemRect.top() + top, itemRect.width() - 2 * margin,
            activityRowGeometry(*row, itemRect.width() - 2 * margin).height};
}

ActivityRowGeometry ActivityListDelegate::geometry(const QRect& itemRect,
                                                   const QModelIndex& index) const {
    const auto* row = planOf(index);
    if (!row)
        return {};
    const auto box = rowRect(itemRect, index);
    auto found = activityRowGeometry(*row, box.width());
    const auto move = [&box](QRect& part) { part.translate(box.topLeft()); };
    move(found.symbol);
    move(found.title);
    move(found.time);
    if (found.detail)
        move(*found.detail);
    for (auto& link : found.links)
        move(link);
    move(found.linkArea);
    move(found.chevron);
    return found;
}

ActivityRowSpot ActivityListDelegate::spotAt(const QRect& itemRect, const QModelIndex& index,
                                             const QPoint& point) const {
    const auto* row = planOf(index);
    if (!row || !rowRect(itemRect, index).contains(point))
        return {};
    if (row->titleOpensDetails && geometry(itemRect, index).chevron.contains(point))
        return {.part = ActivityRowSpot::Part::chevron};
    return {.part = ActivityRowSpot::Part::row};
}

void ActivityListDelegate::setPointer(const QModelIndex& hovered, ActivityRowSpot hoveredSpot,
                                      const QModelIndex& pressed, ActivityRowSpot pressedSpot) {
    hovered_ = hovered;
    hoveredSpot_ = hoveredSpot;
    pressed_ = pressed;
    pressedSpot_ = pressedSpot;
}

QSize ActivityListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const auto* row = planOf(index);
    if (!row)
        return {};
    const int width = viewWidth(option);
    const int above = index.row() == 0 ? margin : 0;
    const int below = index.row() + 1 < index.model()->rowCount() ? rowSpacing : margin;
    return {width, above + activityRowGeometry(*row, width - 2 * margin).height + below};
}

void ActivityListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto* row = planOf(index);
    if (!row)
        return;
    const auto theme = WynfoldTheme::of(option.palette);
    const auto ratio = pixelRatio(option);
    const auto parts = geometry(option.rect, index);
    const bool pointerOver = hovered_ == index;
    const bool pressedHere = pressed_ == index;
    const auto isDown = [&](const ActivityRowSpot& spot) {
        return pressedHere && pointerOver && pressedSpot_ == spot && hoveredSpot_ == spot;
    };
    painter->save();

    const auto tint = row->tint == ActivityRowPlan::Tint::mint ? theme.mint : theme.accent;
    painter->drawPixmap(parts.symbol.topLeft(),
                        symbolPixmap(row->symbol, tint, ActivityRowGeometry::symbolSize, ratio));

    const auto drawText = [painter](const QRect& box, const QFont& font, const QColor& color,
                                    int flags, const QString& text) {
        // Cut at the box, as a label is: a glyph's overhang never reaches past it.
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(box, flags, text);
        painter->restore();
    };
    constexpr int wrapping = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    drawText(parts.title, activityTitleFont(), option.palette.color(QPalette::WindowText), wrapping,
             qt(row->title));
    drawText(parts.time, activityTimeFont(), theme.tertiary, Qt::AlignLeft | Qt::AlignVCenter,
             qt(row->time));
    if (parts.detail)
        drawText(*parts.detail, activityDetailFont(), theme.secondary, wrapping,
                 qt(row->detail.value_or("")));

    if (row->titleOpensDetails) {
        const ActivityRowSpot chevron{.part = ActivityRowSpot::Part::chevron};
        paintChevron(*painter, parts.chevron, pointerOver && hoveredSpot_ == chevron,
                     isDown(chevron), hasKeyboardFocus(option), theme, ratio);
    }
    painter->restore();
}

void ActivityListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    editor->setGeometry(geometry(option.rect, index).linkArea);
}

bool ActivityListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !view)
        return false;
    const auto* row = planOf(index);
    const auto spot = spotAt(option.rect, index, event->pos());
    QString text;
    QRect area;
    if (row && spot.part == ActivityRowSpot::Part::chevron) {
        text = QStringLiteral("View restore details");
        area = geometry(option.rect, index).chevron;
    }
    if (text.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(event->globalPos(), text, view->viewport(), area);
    return true;
}

} // namespace wynfold::ui
