// Where a menu or a popover opens: beside what opened it, never over it, and on its screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QMenu;
class QWidget;

namespace wynfold::ui {

// Opens `menu` below `button` with its trailing edge on the button's: a button at the trailing
// edge of a card keeps its menu over the card instead of past the window's edge.
void popUpBelowTrailingEdge(QMenu& menu, const QWidget& button);

// Where a menu of `size` opens from a tray icon at `icon` on `screen` (global coordinates, in
// device-independent pixels of a screen with `devicePixelRatio` device pixels to one): beside the
// panel that holds the icon, never over the icon or the panel. The panel lies along the screen
// edge nearest the icon, the top or the bottom when a side is as near within a device pixel or
// two: below an icon at the top, above one at the bottom, beside one at the left or the right;
// the menu starts at the icon's edge and stays on the screen.
QPoint trayMenuPosition(const QRect& icon, const QSize& size, const QRect& screen,
                        qreal devicePixelRatio = 1);
// The tallest menu that opens so from a tray icon at `icon` on `screen` without covering the
// panel: the screen's height beside a panel at the top or the bottom, all of it beside one at a
// side.
int trayMenuRoom(const QRect& icon, const QRect& screen, qreal devicePixelRatio = 1);

// A popover with an arrow that points at what opened it.
struct PopoverPlace {
    QPoint topLeft;
    bool below = true;   // under the anchor, its arrow on its top edge; else over it
    int arrowCentre = 0; // from the popover's left edge
};

// A popover of `size` (arrow included) under `anchor`, or over it when `screen` has no room
// below; centred on the anchor, then moved into `bounds` (the page it belongs to) where it
// fits and onto `screen` always. The arrow stays on the anchor's centre, `arrowClearance` away
// from either end of the popover (its rounded corners). All in global coordinates.
PopoverPlace placePopover(const QRect& anchor, const QSize& size, const QRect& bounds,
                          const QRect& screen, int gap, int arrowClearance);

} // namespace wynfold::ui
