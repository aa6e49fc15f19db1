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

// The screen edge along which the panel that holds a tray icon lies, and whether the panel keeps
// windows off its strip (it reserves it, and the work area leaves it out).
struct TrayPanel {
    enum class Edge { top, bottom, left, right };
    Edge edge = Edge::bottom;
    bool reserved = false;

    bool operator==(const TrayPanel&) const = default;
};

// The panel of a tray icon at `icon` on `screen` whose work area is `workArea` (global
// coordinates, in device-independent pixels of a screen with `devicePixelRatio` device pixels to
// one): the strip along a screen edge that the work area leaves out and that holds the icon, so
// that an icon at the top of a side panel is on that side; where no such strip holds it (a panel
// that reserves nothing), the screen edge nearest the icon, the top or the bottom when a side is
// as near within a device pixel or two.
TrayPanel trayPanel(const QRect& icon, const QRect& screen, const QRect& workArea,
                    qreal devicePixelRatio = 1);
// Where a menu of `size` opens from that tray icon: beside its panel, never over the icon or the
// panel: below a panel at the top, above one at the bottom, beside one at a side, from the
// icon's edge along the panel. It stays in the work area beside a panel that reserves its strip,
// and on the screen always.
QPoint trayMenuPosition(const QRect& icon, const QSize& size, const QRect& screen,
                        const QRect& workArea, qreal devicePixelRatio = 1);
// The tallest menu that opens so from that tray icon without covering its panel: the work area's
// height beside a panel that reserves its strip, else the screen's height beside a panel at the
// top or the bottom, all of it beside one at a side.
int trayMenuRoom(const QRect& icon, const QRect& screen, const QRect& workArea,
                 qreal devicePixelRatio = 1);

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
