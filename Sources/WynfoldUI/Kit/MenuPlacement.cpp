#include "WynfoldUI/Kit/MenuPlacement.h"

#include <QMenu>
#include <algorithm>

namespace wynfold::ui {
namespace {

// `start` moved so that `length` from it lies within [low, high) as far as it can.
int keptWithin(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

// The screen edge along which the panel that holds a tray icon lies: the nearest to the icon.
enum class PanelEdge { top, bottom, left, right };

// An icon in a corner of the screen stands about as near its side as its top or bottom, and at a
// scale of 2 rounding to device-independent pixels can put it a device pixel nearer the side:
// distances this close are a tie, and a tie goes to the top or bottom, where trays mostly are.
constexpr qreal tieInDevicePixels = 2;

PanelEdge panelEdge(const QRect& icon, const QRect& screen, qreal devicePixelRatio) {
    const int toTop = icon.y() - screen.y();
    const int toBottom = screen.y() + screen.height() - (icon.y() + icon.height());
    const int toLeft = icon.x() - screen.x();
    const int toRight = screen.x() + screen.width() - (icon.x() + icon.width());
    const int vertical = std::min(toTop, toBottom);
    const int horizontal = std::min(toLeft, toRight);
    if (vertical <= horizontal + tieInDevicePixels / std::max<qreal>(devicePixelRatio, 1))
        return toTop <= toBottom ? PanelEdge::top : PanelEdge::bottom;
    return toLeft <= toRight ? PanelEdge::left : PanelEdge::right;
}

} // namespace

void popUpBelowTrailingEdge(QMenu& menu, const QWidget& button) {
    const QPoint origin(button.width() - menu.sizeHint().width(), button.height());
    menu.popup(button.mapToGlobal(origin));
}

QPoint trayMenuPosition(const QRect& icon, const QSize& size, const QRect& screen,
                        qreal devicePixelRatio) {
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    const int iconRight = icon.x() + icon.width();
    const int iconBottom = icon.y() + icon.height();
    QPoint place;
    switch (panelEdge(icon, screen, devicePixelRatio)) {
    case PanelEdge::top:
        place = {icon.x(), iconBottom};
        break;
    case PanelEdge::bottom:
        place = {icon.x(), icon.y() - size.height()};
        break;
    case PanelEdge::left:
        place = {iconRight, icon.y()};
        break;
    case PanelEdge::right:
        place = {icon.x() - size.width(), icon.y()};
        break;
    }
    // The whole menu stays on the screen, over the panel if it must: a menu taller than the
    // room beside the panel would otherwise lose its last rows below the screen's edge.
    return {keptWithin(place.x(), size.width(), screen.x(), screenRight),
            keptWithin(place.y(), size.height(), screen.y(), screenBottom)};
}

int trayMenuRoom(const QRect& icon, const QRect& screen, qreal devicePixelRatio) {
    switch (panelEdge(icon, screen, devicePixelRatio)) {
    case PanelEdge::top:
        return screen.y() + screen.height() - (icon.y() + icon.height());
    case PanelEdge::bottom:
        return icon.y() - screen.y();
    case PanelEdge::left:
    case PanelEdge::right:
        break;
    }
    return screen.height();
}

PopoverPlace placePopover(const QRect& anchor, const QSize& size, const QRect& bounds,
                          const QRect& screen, int gap, int arrowClearance) {
    const int centre = anchor.x() + anchor.width() / 2;
    const int anchorBottom = anchor.y() + anchor.height();
    const bool below = anchorBottom + gap + size.height() <= screen.y() + screen.height() ||
                       anchor.y() - gap - size.height() < screen.y();
    int left = centre - size.width() / 2;
    if (size.width() <= bounds.width())
        left = keptWithin(left, size.width(), bounds.x(), bounds.x() + bounds.width());
    left = keptWithin(left, size.width(), screen.x(), screen.x() + screen.width());
    const int top = below ? anchorBottom + gap : anchor.y() - gap - size.height();
    const int arrow = std::clamp(centre - left, arrowClearance,
                                 std::max(arrowClearance, size.width() - arrowClearance));
    return {.topLeft = {left, top}, .below = below, .arrowCentre = arrow};
}

} // namespace wynfold::ui
