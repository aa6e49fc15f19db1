#include "WynfoldUI/Kit/ControlColors.h"

namespace wynfold::ui {

QColor blendedOver(const QColor& color, const QColor& below, double opacity) {
    const auto mix = [&](int top, int bottom) {
        return static_cast<int>(top * opacity + bottom * (1 - opacity) + 0.5);
    };
    return QColor::fromRgb(mix(color.red(), below.red()), mix(color.green(), below.green()),
                           mix(color.blue(), below.blue()));
}

ControlColors ControlColors::of(const WynfoldTheme& theme) {
    const bool dark = theme.scheme == ColorScheme::dark;
    const auto tint = [&](double opacity) {
        return blendedOver(theme.primary, theme.surface, opacity);
    };
    ControlColors colors;
    colors.label = theme.primary;
    colors.onTint = Qt::white;
    // White on the light accent; on the bright dark accent only a dark mark stands out.
    colors.onAccent = dark ? theme.background : QColor(Qt::white);
    colors.fill = tint(dark ? 0.08 : 0.04);
    colors.fillHovered = tint(dark ? 0.13 : 0.08);
    colors.fillPressed = tint(dark ? 0.18 : 0.13);
    colors.border = tint(dark ? 0.24 : 0.22);
    colors.strongBorder = blendedOver(theme.primary, theme.background, dark ? 0.46 : 0.58);
    colors.knob = dark ? theme.primary : QColor(Qt::white);
    colors.disabledFill = tint(dark ? 0.07 : 0.05);
    colors.disabledLabel = tint(dark ? 0.4 : 0.36);
    colors.scrollThumb = blendedOver(theme.primary, theme.background, dark ? 0.42 : 0.52);
    colors.scrollThumbHovered = blendedOver(theme.primary, theme.background, dark ? 0.6 : 0.68);
    colors.focusRing = theme.accent;
    return colors;
}

} // namespace wynfold::ui
