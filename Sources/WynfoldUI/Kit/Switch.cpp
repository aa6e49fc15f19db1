/*
 * Draws a checkable button as a track and knob, while QAbstractButton handles the clicks and the
 * checked state. Each paint picks its colours afresh from the palette, the checked state and the
 * enabled state.
 */
#include "WynfoldUI/Kit/Switch.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QPainter>

namespace wynfold::ui {

Switch::Switch(QWidget* parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    // Needs the fixed size set first: height() is then 24, giving a radius of 12.
    setFocusRingRadius(*this, height() / 2.0);
}

void Switch::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    const auto colors = ControlColors::of(theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    const qreal radius = track.height() / 2;
    // Off is a solid track in a grey that stands out on cards and pages alike; a disabled
    // switch keeps its shape and loses its colour.
    QColor fill = isChecked() ? theme.accent : colors.strongBorder;
    QColor knob = isChecked() ? colors.onAccent : colors.knob;
    if (!isEnabled()) {
        fill = isChecked() ? colors.disabledLabel : colors.disabledFill;
        knob = isChecked() ? theme.surface : colors.disabledLabel;
    }
    // Only a switch that is both disabled and off gets an outline.
    painter.setPen(isEnabled() || isChecked() ? Qt::NoPen : QPen(colors.disabledLabel, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);
    const qreal size = track.height() - 4;
    // At 40 × 24 the track is 35 × 19 and the knob 15 wide, so x is 4.5 when off and 20.5 when on.
    const qreal x = isChecked() ? track.right() - 2 - size : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(knob);
    painter.drawEllipse(QRectF(x, track.top() + 2, size, size));
}

} // namespace wynfold::ui
