/*
 * Builds the complete set of colours for a light or dark scheme, and the Qt palette that carries
 * that scheme to widgets. A few base colours are given as hex pairs, and the others are derived
 * from them as solid blends or as translucent tints, so the order of assignments matters. The way
 * back goes through the palette: the lightness of its window colour tells the scheme, from which
 * the same theme is built again. Code that has just a palette can therefore still reach every
 * theme colour.
 */
#include "WynfoldUI/Kit/WynfoldTheme.h"

namespace wynfold::ui {
namespace {

QColor rgb(std::uint32_t value) {
    // The value is read as 0xRRGGBB; bits above these are masked off and the colour is opaque.
    return QColor::fromRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

QColor withOpacity(QColor color, double opacity) {
    // The colour is a copy, so the base colour stays opaque. The tint keeps its red, green and
    // blue, and what is seen depends on the ground below it.
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

} // namespace

QColor blendedOver(const QColor& color, const QColor& below, double opacity) {
    const auto mix = [&](int top, int bottom) {
        // Adding 0.5 before the cast rounds to the nearest value, given an opacity from 0 to 1.
        // Red 29 over 246 at 0.76 gives 22.04 + 59.04 = 81.08, which becomes 81. The alpha of both
        // colours is ignored and the result is opaque.
        return static_cast<int>(top * opacity + bottom * (1 - opacity) + 0.5);
    };
    return QColor::fromRgb(mix(color.red(), below.red()), mix(color.green(), below.green()),
                           mix(color.blue(), below.blue()));
}

QColor seenOver(const QColor& color, const QColor& below) {
    // The colour's own alpha serves as the opacity, which turns a tint into the solid colour it
    // shows on that ground; the ground itself is taken as opaque.
    return blendedOver(QColor(color.red(), color.green(), color.blue()), below, color.alphaF());
}

QColor WynfoldTheme::adaptive(std::uint32_t light, std::uint32_t dark, ColorScheme scheme) {
    return rgb(scheme == ColorScheme::dark ? dark : light);
}

QColor WynfoldTheme::text(TextRole role) const {
    switch (role) {
    case TextRole::primary:
        return primary;
    case TextRole::secondary:
        return secondary;
    case TextRole::tertiary:
        return tertiary;
    case TextRole::accent:
        return accentText;
    case TextRole::mint:
        return mint;
    case TextRole::warning:
        return warning;
    }
    return primary;
}

WynfoldTheme WynfoldTheme::of(ColorScheme scheme) {
    const bool dark = scheme == ColorScheme::dark;
    WynfoldTheme theme;
    theme.scheme = scheme;
    theme.accent = adaptive(0xB7471B, 0xFF8C4D, scheme);
    // Both schemes share this value, unlike the accent, which brightens in the dark.
    theme.action = adaptive(0xAF4019, 0xAF4019, scheme);
    theme.mint = adaptive(0x226F60, 0x7DD1B8, scheme);
    theme.background = adaptive(0xF6F5F2, 0x111317, scheme);
    theme.surface = adaptive(0xFFFFFF, 0x1B1F24, scheme);
    theme.sidebar = adaptive(0xEEEFEB, 0x0F1114, scheme);
    theme.destructive = adaptive(0xC42B1C, 0xC42B1C, scheme);

    // Set before the quieter texts, the lines and the edges, since all of them are computed from
    // it.
    theme.primary = adaptive(0x1D1D1F, 0xF2F2F0, scheme);
    // Quieter text keeps its order below the primary colour yet stays readable on every ground
    // of the app, the sidebar and the accent and mint washes included.
    theme.secondary = blendedOver(theme.primary, theme.background, dark ? 0.72 : 0.76);
    theme.tertiary = blendedOver(theme.primary, theme.background, dark ? 0.58 : 0.70);
    // The light accent reads on the page, not on its own wash over the sidebar.
    theme.accentText = adaptive(0xA33F18, 0xFF8C4D, scheme);
    theme.warning = adaptive(0xA04800, 0xFF9F0A, scheme);

    // These are tints rather than blends, so one colour works on the page, a surface or the
    // sidebar alike.
    theme.field = withOpacity(theme.primary, 0.045);
    theme.line = withOpacity(theme.primary, 0.1);
    theme.outline = withOpacity(theme.primary, 0.2);

    theme.accentWash = withOpacity(theme.accent, 0.06);
    theme.selection = withOpacity(theme.accent, 0.09);
    theme.chosenSection = withOpacity(theme.accent, 0.1);
    theme.currentStep = withOpacity(theme.accent, 0.14);
    theme.accentTint = withOpacity(theme.accent, 0.08);
    theme.activeGlow = withOpacity(theme.accent, 0.045);
    theme.mintWash = withOpacity(theme.mint, 0.065);
    theme.mintTint = withOpacity(theme.mint, 0.1);
    theme.mintChip = withOpacity(theme.mint, 0.18);

    // The edges are the line and outline tints, faded further.
    theme.cardEdge = withOpacity(theme.primary, 0.1 * 0.6);
    // Each product is the base tint's opacity times the fading: 0.1 * 0.5 gives 0.05. A change to
    // the line or outline opacity above has to be repeated in these factors.
    theme.tileEdge = withOpacity(theme.primary, 0.1 * 0.5);
    theme.screenEdge = withOpacity(theme.primary, 0.2 * 0.65);
    theme.standNeck = withOpacity(theme.primary, 0.2 * 0.5);
    theme.accentEdge = withOpacity(theme.accent, 0.25);
    theme.mintEdge = withOpacity(theme.mint, 0.3);
    theme.underline = withOpacity(theme.secondary, 0.5);

    // The cast drops the fraction: 255 * 0.65 = 165.75 becomes an alpha of 165.
    theme.scrim = QColor(0, 0, 0, static_cast<int>(255 * 0.65));
    theme.shadow = withOpacity(QColor(Qt::black), dark ? 0.32 : 0.14);
    theme.plate = withOpacity(QColor(Qt::black), 0.88);
    return theme;
}

WynfoldTheme WynfoldTheme::of(const QPalette& palette) {
    return of(schemeOf(palette));
}

ColorScheme schemeOf(const QPalette& palette) {
    // Lightness is the mean of the largest and smallest channel. The dark background gives (23 +
    // 17) / 2 = 20 and the light one (246 + 242) / 2 = 244, both far from the 128 limit, so a
    // palette from paletteFor leads back to its own scheme.
    return palette.color(QPalette::Window).lightness() < 128 ? ColorScheme::dark
                                                             : ColorScheme::light;
}

QPalette paletteFor(ColorScheme scheme) {
    const auto theme = WynfoldTheme::of(scheme);
    const auto white = QColor(Qt::white);
    QPalette palette;
    // The scheme is later read back from this role, so it must stay clearly dark or clearly light.
    palette.setColor(QPalette::Window, theme.background);
    palette.setColor(QPalette::WindowText, theme.primary);
    palette.setColor(QPalette::Base, theme.surface);
    palette.setColor(QPalette::AlternateBase, theme.sidebar);
    palette.setColor(QPalette::Text, theme.primary);
    palette.setColor(QPalette::PlaceholderText, theme.secondary);
    // Blended to a solid colour, as are the bevel shades below, which step from 0.03 to 0.5 of the
    // text colour over the surface.
    palette.setColor(QPalette::Button, blendedOver(theme.primary, theme.surface, 0.06));
    palette.setColor(QPalette::ButtonText, theme.primary);
    palette.setColor(QPalette::BrightText, white);
    palette.setColor(QPalette::Highlight, theme.accent);
    // Selected text on the accent: white on the light one, dark on the bright dark one.
    palette.setColor(QPalette::HighlightedText,
                     scheme == ColorScheme::dark ? theme.background : white);
    palette.setColor(QPalette::Link, theme.accentText);
    palette.setColor(QPalette::LinkVisited, theme.accentText);
    palette.setColor(QPalette::ToolTipBase, theme.surface);
    palette.setColor(QPalette::ToolTipText, theme.primary);
    palette.setColor(QPalette::Light, blendedOver(theme.primary, theme.surface, 0.03));
    palette.setColor(QPalette::Midlight, blendedOver(theme.primary, theme.surface, 0.1));
    palette.setColor(QPalette::Mid, blendedOver(theme.primary, theme.surface, 0.2));
    palette.setColor(QPalette::Dark, blendedOver(theme.primary, theme.surface, 0.35));
    palette.setColor(QPalette::Shadow, blendedOver(theme.primary, theme.surface, 0.5));
    const auto disabled = blendedOver(theme.primary, theme.background, 0.35);
    // The calls above set a role for every group, so the disabled colours have to come after them
    // or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, theme.outline);
    return palette;
}

} // namespace wynfold::ui
