// The kit's menus and the menu bar, as the app's style draws them: a rounded face with an edge
// that holds it apart from any window below (cut to its rounded shape where no compositor makes a
// translucent window see-through, as each time it opens finds it), roomy rows whose highlight is
// rounded too, the shortcut in the secondary colour and rules between groups that read at 3:1.
// Combo box lists share the rows.
#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPainter;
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

// The menu's shape on a display without a compositor.
QRegion mask(const QRect& frame);
// Paints the outermost pixels of the window shape `shape` in `color`: an edge that the cut to
// that shape leaves whole.
void paintCutEdge(QPainter& painter, const QRegion& shape, const QColor& color);
// The face and its edge; `translucent` when the window's corners show what lies below, else
// the face fills the window, which its shape cuts.
void paintPanel(QPainter& painter, const QRect& frame, const WynfoldTheme& theme, bool translucent);
// `mnemonics`: underline the letter after an "&" (else it is only hidden).
void paintItem(QPainter& painter, const QStyleOptionMenuItem& item, const WynfoldTheme& theme,
               bool mnemonics);
QSize itemSize(const QStyleOptionMenuItem& item, const QSize& contents);
void paintBarItem(QPainter& painter, const QStyleOptionMenuItem& item, const WynfoldTheme& theme,
                  bool mnemonics);

// Readies a menu of Qt's (the menu bar's, a button's): made translucent where a compositor runs,
// see-through at its rounded corners or cut to its shape as each time it opens finds the
// compositor (`followCompositor`), and kept open when the app loses the focus while it is open
// (`keepOpenWhenTheAppIsDeactivated`). Call before its window exists.
void polish(QWidget& menu);

// Makes `menu`, about to open, see-through at its rounded corners where it was made translucent
// and a compositor runs now, and cut to its shape otherwise. Without a compositor a translucent
// window shows its clear corners black: a menu made while one ran and opened after it stopped
// (a window manager's compositing turned off) is painted opaque and cut to its shape.
void followCompositor(QWidget& menu);
// Whether `menu` shows what lies beneath its corners through its own window, as it opens now.
bool isSeeThrough(const QWidget& menu);

// Keeps `menu` open while the app loses the focus to another program's window that was activated
// meanwhile (a restore activates the windows it places). Qt closes every pop-up then; but an open
// menu holds the pointer and the keyboard, so the user leaves it only by a press outside it or a
// key, which close it anyway.
void keepOpenWhenTheAppIsDeactivated(QWidget& menu);

} // namespace kitMenu
} // namespace wynfold::ui
