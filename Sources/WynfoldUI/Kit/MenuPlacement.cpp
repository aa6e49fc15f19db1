#include "WynfoldUI/Kit/MenuPlacement.h"

#include <QMenu>
#include <algorithm>
#include <optional>
#include <vector>

namespace wynfold::ui {
namespace {

// `start` moved so that `length` from it lies within [low, high) as far as it can.
int keptWithin(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

// An icon in a corner of the screen stands about as near its side as its top or bottom, and at a
// scale of 2 rounding to device-independent pixels can put it a device pixel nearer the side:
// distances this close are a tie, and a tie goes to the top or bottom, where trays mostly are.
constexpr qreal tieInDevicePixels = 2;

TrayPanel::Edge nearestEdge(const QRect& icon, const QRect& screen, qreal devicePixelRatio) {
    const int toTop = icon.y() - screen.y();
    const int toBottom = screen.y() + screen.height() - (icon.y() + icon.height());
    const int toLeft = icon.x() - screen.x();
    const int toRight = screen.x() + screen.width() - (icon.x() + icon.width());
    const int vertical = std::min(toTop, toBottom);
    const int horizontal = std::min(toLeft, toRight);
    if (vertical <= horizontal + tieInDevicePixels / std::max<qreal>(devicePixelRatio, 1))
        return toTop <= toBottom ? TrayPanel::Edge::top : TrayPanel::Edge::bottom;
    return toLeft <= toRight ? TrayPanel::Edge::left : TrayPanel::Edge::right;
}

// The strips along the screen's edges that the work area leaves out, each with the edge it
// lies along.
std::vector<std::pair<TrayPanel::Edge, QRect>> reservedStrips(const QRect& screen,
                                                              const QRect& workArea) {
    const auto area = workArea.intersected(screen);
    if (area.isEmpty())
        return {};
    std::vector<std::pair<TrayPanel::Edge, QRect>> strips;
    const auto add = [&](TrayPanel::Edge edge, const QRect& strip) {
        if (!strip.isEmpty())
            strips.emplace_back(edge, strip);
    };
    add(TrayPanel::Edge::top, QRect(screen.x(), screen.y(), screen.width(), area.y() - screen.y()));
    add(TrayPanel::Edge::bottom, QRect(screen.x(), area.y() + area.height(), screen.width(),
                                       screen.y() + screen.height() - (area.y() + area.height())));
    add(TrayPanel::Edge::left,
        QRect(screen.x(), screen.y(), area.x() - screen.x(), screen.height()));
    add(TrayPanel::Edge::right,
        QRect(area.x() + area.width(), screen.y(),
              screen.x() + screen.width() - (area.x() + area.width()), screen.height()));
    return strips;
}

// How far across its strip the icon's size is from the strip's thickness: a panel is about as
// thick as its icons, which tells two strips that meet in a corner apart.
int misfit(TrayPanel::Edge edge, const QRect& strip, const QRect& icon) {
    const bool horizontal = edge == TrayPanel::Edge::top || edge == TrayPanel::Edge::bottom;
    return horizontal ? std::abs(strip.height() - icon.height())
                      : std::abs(strip.width() - icon.width());
}

} // namespace

void popUpBelowTrailingEdge(QMenu& menu, const QWidget& button) {
    const QPoint origin(button.width() - menu.sizeHint().width(), button.height());
    menu.popup(button.mapToGlobal(origin));
}

TrayPanel trayPanel(const QRect& icon, const QRect& screen, const QRect& workArea,
                    qreal devicePixelRatio) {
    std::optional<std::pair<TrayPanel::Edge, QRect>> holding;
    for (const auto& strip : reservedStrips(screen, workArea))
        if (strip.second.contains(icon.center()) &&
            (!holding || misfit(strip.first, strip.second, icon) <
                             misfit(holding->first, holding->second, icon)))
            holding = strip;
    if (holding)
        return {.edge = holding->first, .reserved = true};
    return {.edge = nearestEdge(icon, screen, devicePixelRatio), .reserved = false};
}

QPoint trayMenuPosition(const QRect& icon, const QSize& size, const QRect& screen,
                        const QRect& workArea, qreal devicePixelRatio) {
    const auto panel = trayPanel(icon, screen, workArea, devicePixelRatio);
    // Beside a panel that reserves its strip the menu starts at the strip's inner edge, which
    // may lie past the icon where the panel is thicker than its icons.
    const auto bounds = panel.reserved ? workArea.intersected(screen) : screen;
    QPoint place;
    switch (panel.edge) {
    case TrayPanel::Edge::top:
        place = {icon.x(), panel.reserved ? bounds.y() : icon.y() + icon.height()};
        break;
    case TrayPanel::Edge::bottom:
        place = {icon.x(),
                 (panel.reserved ? bounds.y() + bounds.height() : icon.y()) - size.height()};
        break;
    case TrayPanel::Edge::left:
        place = {panel.reserved ? bounds.x() : icon.x() + icon.width(), icon.y()};
        break;
    case TrayPanel::Edge::right:
        place = {(panel.reserved ? bounds.x() + bounds.width() : icon.x()) - size.width(),
                 icon.y()};
        break;
    }
    // The whole menu stays on the screen, over the panel if it must: a menu taller than the
    // room beside the panel would otherwise lose its last rows below the screen's edge.
    return {keptWithin(place.x(), size.width(), bounds.x(), bounds.x() + bounds.width()),
            keptWithin(place.y(), size.height(), bounds.y(), bounds.y() + bounds.height())};
}

int trayMenuRoom(const QRect& icon, const QRect& screen, const QRect& workArea,
                 qreal devicePixelRatio) {
    const auto panel = trayPanel(icon, screen, workArea, devicePixelRatio);
    if (panel.reserved)
        return workArea.intersected(screen).height();
    switch (panel.edge) {
    case TrayPanel::Edge::top:
        return screen.y() + screen.height() - (icon.y() + icon.height());
    case TrayPanel::Edge::bottom:
        return icon.y() - screen.y();
    case TrayPanel::Edge::left:
    case TrayPanel::Edge::right:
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
