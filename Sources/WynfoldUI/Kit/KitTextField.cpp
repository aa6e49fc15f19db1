/*
 * Draws a field's face, edge and focus ring from one shape description, which line edits fill in
 * from their style option.
 */
#include "WynfoldUI/Kit/KitTextField.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/FocusRing.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>

namespace wynfold::ui::kitTextField {

void paintShape(QPainter& painter, const Shape& shape, const WynfoldTheme& theme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A one pixel pen centred half a pixel in covers whole pixels, so straight edges stay sharp
    // and inside the rectangle.
    const QRectF frame = shape.rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(shape.edge ? QPen(*shape.edge, 1) : QPen(Qt::NoPen));
    painter.setBrush(shape.face);
    painter.drawRoundedRect(frame, shape.radius, shape.radius);
    if (shape.focused) {
        // Rectangle and radius shrink by the same half width, which keeps the ring's corners
        // concentric with the field's.
        const double half = focusRing::width / 2;
        paintFocusRing(painter, ControlColors::of(theme).focusRing,
                       shape.rect.adjusted(half, half, -half, -half), shape.radius - half);
    }
    painter.restore();
}

void paint(QPainter& painter, const QStyleOption& option, const WynfoldTheme& theme) {
    const auto colors = ControlColors::of(theme);
    const bool enabled = option.state & QStyle::State_Enabled;
    paintShape(painter,
               {.rect = QRectF(option.rect),
                .face = enabled ? theme.surface : colors.disabledFill,
                .edge = enabled ? colors.strongBorder : colors.border,
                .focused = enabled && option.state & QStyle::State_HasFocus},
               theme);
}

void polish(QLineEdit& field) {
    // The margins are replaced, not added to, so polishing a field again changes nothing;
    // frameless fields keep theirs.
    if (field.hasFrame())
        field.setTextMargins(horizontalPadding - 2, 0, horizontalPadding - 2, 0);
}

} // namespace wynfold::ui::kitTextField
