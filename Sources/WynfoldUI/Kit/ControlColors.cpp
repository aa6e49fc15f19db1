#include "WynfoldUI/Kit/ControlColors.h"

namespace wynfold::ui {

ControlColors ControlColors::of(const WynfoldTheme& theme) {
    const bool dark = theme.scheme == ColorScheme::dark;
    const auto tint = [&](double opacity) {
        return blendedOver(theme.primary, theme.surface, opacity);
    };
    const QColor white(Qt::white);
    ControlColors colors;
    colors.label = theme.primary;
    colors.onTint = white;
    // White on the light accent; on the bright dark accent only a dark mark stands out.
    colors.onAccent = dark ? theme.background : white;
    colors.fill = tint(dark ? 0.08 : 0.04);
    colors.fillHovered = tint(dark ? 0.13 : 0.08);
    colors.fillPressed = tint(dark ? 0.18 : 0.13);
    colors.border = tint(dark ? 0.24 : 0.22);
    colors.strongBorder = blendedOver(theme.primary, theme.background, dark ? 0.46 : 0.58);
    colors.knob = dark ? theme.primary : white;
    colors.disabledFill = tint(dark ? 0.07 : 0.05);
    colors.disabledLabel = tint(dark ? 0.4 : 0.36);
    colors.actionHovered = theme.action.darker(110);
    colors.actionPressed = theme.action.darker(125);
    colors.destructiveHovered = theme.destructive.darker(110);
    colors.destructivePressed = theme.destructive.darker(125);
    const double faded = dark ? 0.5 : 0.4;
    colors.disabledAction = blendedOver(theme.action, theme.surface, faded);
    colors.disabledDestructive = blendedOver(theme.destructive, theme.surface, faded);
    colors.disabledOnTint = dark ? blendedOver(white, colors.disabledAction, 0.6) : white;
    // The tint itself is too dark to stand out from a dark card: there, it is lightened.
    const auto edge = [&](const QColor& tint) {
        return dark ? blendedOver(theme.primary, tint, 0.25)
                    : blendedOver(tint, theme.surface, 0.8);
    };
    colors.disabledActionEdge = edge(theme.action);
    colors.disabledDestructiveEdge = edge(theme.destructive);
    colors.scrollThumb = blendedOver(theme.primary, theme.background, dark ? 0.42 : 0.52);
    colors.scrollThumbHovered = blendedOver(theme.primary, theme.background, dark ? 0.6 : 0.68);
    // The ring stands a gap away from its control, on the page, a card or the sidebar, where the
    // accent reads as it does for links, as the desktops draw their focus.
    colors.focusRing = theme.accent;

    // A dark menu rises a step above the dark cards it opens over.
    colors.menu = dark ? QColor(QRgb(0x23272D)) : theme.surface;
    colors.menuEdge = blendedOver(theme.primary, colors.menu, dark ? 0.4 : 0.55);
    colors.menuSeparator = colors.menuEdge;
    colors.menuHighlight = blendedOver(theme.accent, colors.menu, dark ? 0.16 : 0.1);
    colors.menuText = theme.primary;
    colors.menuShortcut = theme.secondary;
    return colors;
}

} // namespace wynfold::ui
