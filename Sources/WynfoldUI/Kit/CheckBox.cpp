/*
 * Paints a checkbox in two parts: a free function draws the box and its mark from a plain state
 * and a theme, and the widget adds the place, the label and the size. The size hint and the paint
 * event both count the box, the gap and the margins, so a change to one has to be made in the
 * other.
 */
#include "WynfoldUI/Kit/CheckBox.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/TextStyles.h"

#include <QPainter>
#include <QPainterPath>

namespace wynfold::ui {
namespace {

constexpr int labelGap = 8;

} // namespace

void paintCheckBox(QPainter& painter, const QRectF& box, const CheckBoxState& state,
                   const WynfoldTheme& theme) {
    const auto colors = ControlColors::of(theme);
    // The painter is the caller's, so its pen, brush and hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = box.adjusted(0.5, 0.5, -0.5, -0.5);
    if (state.checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(state.enabled ? theme.accent : colors.disabledLabel);
    } else {
        painter.setPen(QPen(state.enabled ? colors.strongBorder : colors.disabledLabel, 1.2));
        painter.setBrush(state.enabled ? theme.surface : colors.disabledFill);
    }
    painter.drawRoundedRect(frame, 4, 4);
    if (state.checked) {
        // The mark's points are fractions of the width on both axes, so the box must be square. In
        // a 16 pixel box the stroke runs from (4, 8.3) through (6.9, 11.2) to (12.2, 5.1).
        const double w = box.width();
        QPainterPath mark;
        mark.moveTo(box.left() + 0.25 * w, box.top() + 0.52 * w);
        mark.lineTo(box.left() + 0.43 * w, box.top() + 0.7 * w);
        mark.lineTo(box.left() + 0.76 * w, box.top() + 0.32 * w);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(state.enabled ? colors.onAccent : theme.surface, 1.8, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(mark);
    }
    painter.restore();
}

CheckBox::CheckBox(std::string_view title, QWidget* parent)
    : QAbstractButton(parent) {
    setText(qt(title));
    setCheckable(true);
    setFont(calloutFont());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusRingRadius(*this, 5);
}

QSize CheckBox::sizeHint() const {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // The 4 is two pixels before the box and two after the text: a label 50 wide gives 16 + 8 + 50
    // + 4 = 78.
    return {boxSize + labelGap + textWidth + 4, std::max(boxSize + 4, fontMetrics().height())};
}

bool CheckBox::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void CheckBox::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    const QRectF box(2, (height() - boxSize) / 2.0, boxSize, boxSize);
    paintCheckBox(painter, box, {.checked = isChecked(), .enabled = isEnabled()}, theme);
    painter.setPen(isEnabled() ? theme.primary : ControlColors::of(theme).disabledLabel);
    painter.setFont(font());
    const QRect label(boxSize + 2 + labelGap, 0, width() - boxSize - 2 - labelGap, height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}

} // namespace wynfold::ui
