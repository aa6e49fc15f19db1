// The kit's menus and the menu bar, as the app's style draws them: a rounded face with an edge
// that holds it apart from any window below (cut to its rounded shape where no compositor makes a
// translucent window see-through), roomy rows whose highlight is rounded too, the shortcut in the
// secondary colour and rules between groups that read at 3:1. Combo box lists share the rows.
#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPainter;
class QPixmap;
class QStyleOption;
class QStyleOptionMenuItem;
class QWidget;

namespace wynfold::ui {

struct WynfoldTheme;

namespace kitMenu {

constexpr int radius = 8;
constexpr int edge = 1;
constexpr int verticalPadding = 5; // between the edge and the first and last row
constexpr int horizontalInset = 5; // between the edge and a row's highlight
constexpr int rowHeight = 28;
constexpr int separatorHeight = 9;

// The metrics of the font the menus' items are drawn in.
QFontMetrics fontMetrics();
// The height of a menu of `rows` rows and `separators` rules, its edge included.
constexpr int height(int rows, int separators) {
    return 2 * (edge + verticalPadding) + rows * rowHeight + separators * separatorHeight;
}

// The menu's shape on a display without a compositor.
QRegion mask(const QRect& frame);
// Paints the outermost pixels of the window shape `shape` in `color`: an edge that the cut to
// that shape leaves whole.
void paintCutEdge(QPainter& painter, const QRegion& shape, const QColor& color);
// The face and its edge; `translucent` when the window's corners show what lies below, else
// `backdrop` (a picture of what lies below, when the menu has one) in the corners.
void paintPanel(QPainter& painter, const QRect& frame, const WynfoldTheme& theme, bool translucent,
                const QPixmap& backdrop);
// `mnemonics`: underline the letter after an "&" (else it is only hidden).
void paintItem(QPainter& painter, const QStyleOptionMenuItem& item, const WynfoldTheme& theme,
               bool mnemonics);
QSize itemSize(const QStyleOptionMenuItem& item, const QSize& contents);
void paintBarItem(QPainter& painter, const QStyleOptionMenuItem& item, const WynfoldTheme& theme,
                  bool mnemonics);

// Makes `menu` see-through at its rounded corners where a compositor runs; call before its
// window exists.
void polish(QWidget& menu);

// For a menu that opens over the desktop and other programs' windows (the tray's). Without a
// compositor the X server showed the corners that a menu's rounded shape cuts off black there,
// while over the app's own windows it shows them cut. Such a menu has no shape: it paints its
// corners from a picture of what lies beneath it. Call before it first shows.
void showOverOtherWindows(QWidget& menu);
// Takes that picture at the menu's place: call as it shows (before it is mapped), once it has
// its place.
void takeBackdrop(QWidget& menu);
// Whether `menu` paints its corners so, and the picture it paints them from (null until taken).
bool showsOverOtherWindows(const QWidget& menu);
QPixmap backdrop(const QWidget& menu);

} // namespace kitMenu
} // namespace wynfold::ui
