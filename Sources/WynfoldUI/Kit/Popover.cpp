/*
 * Floats a card beside its anchor and draws card and arrow as one outline. showBeside picks the
 * side and the arrow's position and stores them in below_ and arrowCentre_; shape reads both, for
 * the window mask as well as for the painting. The translucency attribute set in the constructor
 * decides between a smooth painted edge and a window cut to the shape.
 */
#include "WynfoldUI/Kit/Popover.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/KitMenu.h"
#include "WynfoldUI/Kit/MenuPlacement.h"
#include "WynfoldUI/Kit/X11Display.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// Between the anchor and the tip of the arrow.
constexpr int gap = 2;

} // namespace

Popover::Popover(QWidget& anchor, int padding)
    : QFrame(&anchor, Qt::Popup)
    , anchor_(anchor)
    , content_(new QVBoxLayout(this))
    , padding_(padding) {
    setAttribute(Qt::WA_DeleteOnClose);
    if (compositorRunning())
        setAttribute(Qt::WA_TranslucentBackground);
    content_->setContentsMargins(padding, padding + arrowHeight, padding, padding);
}

void Popover::showBeside(const QRect& bounds) {
    // The arrow's height is in the margins on one side or the other, so the size measured here
    // still holds when the arrow changes sides below.
    adjustSize();
    const QRect anchor(anchor_.mapToGlobal(QPoint(0, 0)), anchor_.size());
    const auto* screen = anchor_.screen();
    const auto area = screen ? screen->availableGeometry() : bounds;
    const auto place =
        placePopover(anchor, size(), bounds, area, gap, static_cast<int>(radius) + arrowWidth / 2);
    below_ = place.below;
    arrowCentre_ = place.arrowCentre;
    // The arrow takes room on the side it points from.
    content_->setContentsMargins(padding_, padding_ + (below_ ? arrowHeight : 0), padding_,
                                 padding_ + (below_ ? 0 : arrowHeight));
    move(place.topLeft);
    show();
    // The side and the arrow can change while the size does not, so the mask is cut again here
    // rather than left to a resize.
    resizeEvent(nullptr);
    update();
}

QPainterPath Popover::shape(const QRectF& area) const {
    const QRectF card = area.adjusted(0, below_ ? arrowHeight : 0, 0, below_ ? 0 : -arrowHeight);
    QPainterPath path;
    path.addRoundedRect(card, radius, radius);
    const double half = arrowWidth / 2.0;
    // The arrow's base reaches one pixel into the card so that the two unite without a seam: below
    // an anchor, with the area's top at 0, the card starts at 8, the base lies at 9 and the tip at
    // 0.
    const double base = below_ ? card.top() + 1 : card.bottom() - 1;
    const double tip = below_ ? area.top() : area.bottom();
    QPainterPath arrow;
    arrow.moveTo(arrowCentre_ - half, base);
    arrow.lineTo(arrowCentre_, tip);
    arrow.lineTo(arrowCentre_ + half, base);
    arrow.closeSubpath();
    return path.united(arrow).simplified();
}

void Popover::resizeEvent(QResizeEvent*) {
    if (!testAttribute(Qt::WA_TranslucentBackground))
        setMask(QRegion(shape(QRectF(rect())).toFillPolygon().toPolygon()));
}

void Popover::paintEvent(QPaintEvent*) {
    const auto colors = ControlColors::of(WynfoldTheme::of(palette()));
    QPainter painter(this);
    if (testAttribute(Qt::WA_TranslucentBackground)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors.menuEdge, 1));
        painter.setBrush(colors.menu);
        // Half a pixel in, the one-pixel edge falls on whole pixels and stays inside the window.
        painter.drawPath(shape(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
        return;
    }
    painter.fillRect(rect(), colors.menu);
    kitMenu::paintCutEdge(painter, mask(), colors.menuEdge);
}

} // namespace wynfold::ui
