#include "WynfoldUI/Kit/MenuPlacement.h"

#include <QMenu>
#include <algorithm>

namespace wynfold::ui {
namespace {

// `start` moved so that `length` from it lies within [low, high) as far as it can.
int keptWithin(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

} // namespace

void popUpBelowTrailingEdge(QMenu& menu, const QWidget& button) {
    const QPoint origin(button.width() - menu.sizeHint().width(), button.height());
    menu.popup(button.mapToGlobal(origin));
}

QPoint trayMenuPosition(const QRect& icon, const QSize& size, const QRect& screen) {
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    const int iconRight = icon.x() + icon.width();
    const int iconBottom = icon.y() + icon.height();
    const int toTop = icon.y() - screen.y();
    const int toBottom = screenBottom - iconBottom;
    const int toLeft = icon.x() - screen.x();
    const int toRight = screenRight - iconRight;
    const int nearest = std::min({toTop, toBottom, toLeft, toRight});
    QPoint place;
    if (nearest == toTop)
        place = {icon.x(), iconBottom};
    else if (nearest == toBottom)
        place = {icon.x(), icon.y() - size.height()};
    else if (nearest == toLeft)
        place = {iconRight, icon.y()};
    else
        place = {icon.x() - size.width(), icon.y()};
    // The whole menu stays on the screen, over the panel if it must: a menu taller than the
    // room beside the panel would otherwise lose its last rows below the screen's edge.
    return {keptWithin(place.x(), size.width(), screen.x(), screenRight),
            keptWithin(place.y(), size.height(), screen.y(), screenBottom)};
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
