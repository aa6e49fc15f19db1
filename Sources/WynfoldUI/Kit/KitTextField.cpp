#include "WynfoldUI/Kit/KitTextField.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/FocusRing.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>

namespace wynfold::ui::kitTextField {

void paint(QPainter& painter, const QStyleOption& option, const WynfoldTheme& theme) {
    const auto colors = ControlColors::of(theme);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool focused = enabled && option.state & QStyle::State_HasFocus;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(enabled ? colors.strongBorder : colors.border, 1));
    painter.setBrush(enabled ? theme.surface : colors.disabledFill);
    painter.drawRoundedRect(frame, radius, radius);
    if (focused) {
        paintFocusRing(painter, colors.focusRing, frame.adjusted(0.5, 0.5, -0.5, -0.5),
                       radius - 0.5);
    }
    painter.restore();
}

void polish(QLineEdit& field) {
    if (field.hasFrame())
        field.setTextMargins(horizontalPadding - 2, 0, horizontalPadding - 2, 0);
}

} // namespace wynfold::ui::kitTextField
