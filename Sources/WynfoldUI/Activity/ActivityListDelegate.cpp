/*
 * Turns a row's plan into places and pixels. Layout, hit testing and painting share one path:
 * rowRect cuts the margins and spacing off the item's rect, geometry shifts the plan's parts into
 * that box, and spotAt and paint read the result. sizeHint does the same sum in reverse, so its
 * width and top margin have to agree with rowRect's. The one state kept here is the pointer's,
 * which the view hands over through setPointer before it asks for a repaint.
 */
#include "WynfoldUI/Activity/ActivityListDelegate.h"

#include "WynfoldUI/Activity/ActivityListModel.h"
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QAbstractItemView>
#include <QPainter>

namespace wynfold::ui {
namespace {

// A link's ring: clear of its letters across, close above and below, so that it stays inside
// the list's margin over the first row.
constexpr QSize ringPadding(3, 0);
constexpr double ringRadius = 2;

// Null for an invalid index or for a model that is no ActivityListModel, and each caller then
// returns empty or paints nothing. The pointer leads into the model's own row, so it is for use at
// once and not for keeping across a change of rows.
const ActivityRowPlan* planOf(const QModelIndex& index) {
    const auto* model = qobject_cast<const ActivityListModel*>(index.model());
    return model && index.isValid() ? &model->row(index.row()) : nullptr;
}

// The viewport's width is the width rows wrap at; the option's rect stands in only where the
// option names no item view.
int viewWidth(const QStyleOptionViewItem& option) {
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

qreal pixelRatio(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->devicePixelRatioF() : 1.0;
}

// The focus ring around a restore's title, a gap outside its padding, as the Kit draws it
// around a plain button's label.
void paintTitleRing(QPainter& painter, const QRect& button, const WynfoldTheme& theme) {
    // The rect passed on lies half a ring's width beyond the gap, so that a stroke centred on it
    // has its inner edge at the gap and not within it.
    const double half = focusRing::width / 2;
    const double across = ringPadding.width() + focusRing::gap + half;
    const double down = ringPadding.height() + focusRing::gap + half;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintFocusRing(painter, ControlColors::of(theme).focusRing,
                   QRectF(button).adjusted(-across, -down, across, down),
                   ringRadius + focusRing::reach + ringPadding.width() - half);
    painter.restore();
}

} // namespace

ActivityListDelegate::ActivityListDelegate(QObject* parent)
    : QAbstractItemDelegate(parent) {}

QRect ActivityListDelegate::rowRect(const QRect& itemRect, const QModelIndex& index) const {
    const auto* row = planOf(index);
    if (!row)
        return {};
    // Only the first row carries margin above it; sizeHint adds the same amount under the same
    // condition. In an item 300 wide at the left edge, the row's box starts at 4 and is 292 wide.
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
    // The parts come measured from the row's own corner. For an item at (0, 100) that is not the
    // first, the box starts at (4, 100), so a part at (20, 0) ends up at (24, 100). Every rect has
    // to be moved here, or it would be painted and hit at the viewport's corner; the height is a
    // length and stays.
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
    if (found.chevron)
        move(*found.chevron);
    if (found.titleButton)
        move(*found.titleButton);
    return found;
}

ActivityRowSpot ActivityListDelegate::spotAt(const QRect& itemRect, const QModelIndex& index,
                                             const QPoint& point) const {
    // The margins and the space between rows are part of the item but not of the row, so a point
    // there is on nothing.
    const auto* row = planOf(index);
    if (!row || !rowRect(itemRect, index).contains(point))
        return {};
    if (const auto button = geometry(itemRect, index).titleButton;
        button && button->contains(point))
        return {.part = ActivityRowSpot::Part::titleButton};
    return {.part = ActivityRowSpot::Part::row};
}

// Only stores the pointer's state: the view must update the touched rows itself. The indexes are
// persistent, so a row inserted above doesn't move the underline to a neighbour.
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
    // For a row 40 high: 4 + 40 + 20 = 64 as the first of several, 60 in the middle, 44 as the
    // last, and 48 when it is alone.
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
    const ActivityRowSpot titleButton{.part = ActivityRowSpot::Part::titleButton};
    // As on the Kit's plain button, the title is underlined while the pointer is over it or
    // presses it.
    const bool pointed = (hovered_ == index && hoveredSpot_ == titleButton) ||
                         (pressed_ == index && pressedSpot_ == titleButton);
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
    const auto titleColor = option.palette.color(QPalette::WindowText);
    auto titleFont = activityTitleFont();
    // A press keeps the underline while the pointer is dragged off the title, until the release
    // clears it. A row without a title button is never underlined.
    titleFont.setUnderline(parts.titleButton && pointed);
    drawText(parts.title, titleFont, titleColor, wrapping, qt(row->title));
    if (parts.chevron) {
        const int side = parts.chevron->width();
        painter->drawPixmap(*parts.chevron, symbolPixmap("chevron.right", titleColor, side, ratio));
    }
    drawText(parts.time, activityTimeFont(), theme.tertiary, Qt::AlignLeft | Qt::AlignVCenter,
             qt(row->time));
    // The geometry decides whether a detail is drawn; value_or keeps the read valid should the
    // plan hold none.
    if (parts.detail)
        drawText(*parts.detail, activityDetailFont(), theme.secondary, wrapping,
                 qt(row->detail.value_or("")));

    // Drawn after the text, so the ring lies on top of it, and only where the title is a button.
    if (parts.titleButton && hasKeyboardFocus(option))
        paintTitleRing(*painter, *parts.titleButton, theme);
    painter->restore();
}

void ActivityListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    // The option's rect and the links widget both live in the viewport's coordinates, so the area
    // needs no further mapping.
    editor->setGeometry(geometry(option.rect, index).linkArea);
}

} // namespace wynfold::ui
