// The kit's scroll bar, as the app's style draws it: a slim rounded handle on no groove and no
// arrow buttons, which widens under the pointer. Its geometry is plain arithmetic, tested alone.
#pragma once

#include <QRect>

class QPainter;
class QStyleOptionSlider;

namespace wynfold::ui {

struct WynfoldTheme;

namespace kitScrollBar {

constexpr int extent = 12;    // the bar's width (vertical) or height (horizontal)
constexpr int thinHandle = 6; // the handle's thickness at rest
constexpr int minimumHandle = 28;

// The handle's rectangle in `groove` for the slider's range, page step and position.
QRect handle(const QRect& groove, Qt::Orientation orientation, int minimum, int maximum,
             int pageStep, int position);

void paint(QPainter& painter, const QStyleOptionSlider& option, const WynfoldTheme& theme);

} // namespace kitScrollBar
} // namespace wynfold::ui
