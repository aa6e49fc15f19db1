// The colours of every view, for the light and the dark appearance. A widget asks for the
// colours of the palette it is drawn with, so one window can be dark while another is light.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace wynfold::ui {

enum class ColorScheme { light, dark };

struct WynfoldTheme {
    ColorScheme scheme = ColorScheme::light;
    QColor accent;
    QColor action; // the same orange-brown in both appearances
    QColor mint;
    QColor background;
    QColor surface;
    QColor sidebar;
    QColor primary;     // text
    QColor secondary;   // quieter text
    QColor tertiary;    // the quietest text: hints, times, placeholder symbols
    QColor warning;     // orange, for a warning that is not an error
    QColor destructive; // the fill of a button that deletes; the same red in both appearances
    // Translucent tints of the primary colour.
    QColor field;
    QColor line;
    QColor outline;

    static WynfoldTheme of(ColorScheme scheme);
    // The colours of the scheme that `palette` shows.
    static WynfoldTheme of(const QPalette& palette);

    // 0xRRGGBB for the light and the dark appearance, resolved for `scheme`.
    static QColor adaptive(std::uint32_t light, std::uint32_t dark, ColorScheme scheme);
};

// Dark when the palette's window colour is dark.
ColorScheme schemeOf(const QPalette& palette);

// The full palette of the Fusion style for an appearance, built from the theme.
QPalette paletteFor(ColorScheme scheme);

} // namespace wynfold::ui
