/*
 * Turns a slider's range, page step and position into a handle rectangle, then paints a slimmer
 * rounded thumb inside it.
 */
#include "WynfoldUI/Kit/KitScrollBar.h"

#include "WynfoldUI/Kit/ControlColors.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace wynfold::ui::kitScrollBar {

QRect handle(const QRect& groove, Qt::Orientation orientation, int minimum, int maximum,
             int pageStep, int position) {
    const bool vertical = orientation == Qt::Vertical;
    const int length = vertical ? groove.height() : groove.width();
    // Widened before subtracting, since a large negative minimum and a large maximum would
    // overflow an int.
    const qint64 range = static_cast<qint64>(maximum) - minimum;
    int handleLength = length;
    if (range > 0) {
        const qint64 total = range + std::max(pageStep, 0);
        // The handle takes the page's share of the content: a 200 pixel groove, range 0 to 300 and
        // page step 100 give 200 * 100 / 400 = 50.
        handleLength =
            total > 0
                ? static_cast<int>(static_cast<qint64>(length) * std::max(pageStep, 0) / total)
                : length;
        // The lower bound drops to the groove's length in a groove shorter than the minimum,
        // because std::clamp needs its bounds in order.
        handleLength = std::clamp(handleLength, std::min(minimumHandle, length), length);
    }
    // Travel is only the length the handle leaves free, so at the maximum its end meets the
    // groove's end.
    const int offset = range > 0 ? QStyle::sliderPositionFromValue(minimum, maximum, position,
                                                                   length - handleLength)
                                 : 0;
    return vertical ? QRect(groove.left(), groove.top() + offset, groove.width(), handleLength)
                    : QRect(groove.left() + offset, groove.top(), handleLength, groove.height());
}

void paint(QPainter& painter, const QStyleOptionSlider& option, const WynfoldTheme& theme) {
    if (option.minimum == option.maximum)
        return;
    const auto colors = ControlColors::of(theme);
    const bool vertical = option.orientation == Qt::Vertical;
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool pressed = option.activeSubControls & QStyle::SC_ScrollBarSlider &&
                         option.state & QStyle::State_Sunken;
    const QRect bar = handle(option.rect, option.orientation, option.minimum, option.maximum,
                             option.pageStep, option.sliderPosition);
    // Thin at rest, the whole bar while the pointer is over it; inset from the bar's ends.
    const int thickness = hovered || pressed ? extent - 4 : thinHandle;
    // The + 1 is there because QRect's right() and bottom() name the last pixel inside. The outer
    // gap stays at 2 pixels, so the thumb widens inwards: across a 12 pixel bar it spans 4 to 10
    // at rest and 2 to 10 under the pointer.
    QRectF shape =
        vertical
            ? QRectF(bar.right() + 1 - 2 - thickness, bar.top() + 2, thickness, bar.height() - 4)
            : QRectF(bar.left() + 2, bar.bottom() + 1 - 2 - thickness, bar.width() - 4, thickness);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hovered || pressed ? colors.scrollThumbHovered : colors.scrollThumb);
    const double radius = thickness / 2.0;
    painter.drawRoundedRect(shape, radius, radius);
    painter.restore();
}

} // namespace wynfold::ui::kitScrollBar
