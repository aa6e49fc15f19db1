// The colours of every view, for the light and the dark appearance. A widget asks for the
// colours of the palette it is drawn with, so one window can be dark while another is light.
// Views take their colours from these roles only and never mix one of their own: text by its
// `TextRole`, the rest by a member (`ThemeColor`); the contrast test measures every role on every
// ground it is drawn on. The controls' own colours are the Kit's `ControlColors`.
#pragma once

#include <QColor>
#include <QPalette>
#include <array>
#include <cstdint>

namespace wynfold::ui {

enum class ColorScheme { light, dark };

// What a piece of text is, from the loudest to the quietest, then in colour. Every text of the
// app reads at 4.5:1 on every ground of `WynfoldTheme` it may stand on.
enum class TextRole {
    primary,
    secondary,
    tertiary, // the quietest: hints, times, captions under a group
    accent,   // links, a selected row, a warning that asks for action
    mint,     // a confirmation
    warning,  // orange, for a warning that is not an error
};

inline constexpr std::array allTextRoles{TextRole::primary, TextRole::secondary, TextRole::tertiary,
                                         TextRole::accent,  TextRole::mint,      TextRole::warning};

struct WynfoldTheme {
    ColorScheme scheme = ColorScheme::light;

    // The app's own colours, for fills, strokes and symbols.
    QColor accent;
    QColor action; // the same orange-brown in both appearances
    QColor mint;
    QColor background;
    QColor surface;
    QColor sidebar;
    QColor destructive; // the fill of a button that deletes; the same red in both appearances

    // Text (read them through `text`). Accent text is the accent darkened where it must stay
    // readable on the accent's own washes; mint text is the mint itself.
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor accentText;
    QColor warning;

    // Translucent tints of the primary colour: a field's fill, a hairline, a stronger edge.
    QColor field;
    QColor line;
    QColor outline;

    // Translucent washes that text and symbols stand on, laid over the page, a card or the
    // sidebar.
    QColor accentWash;    // a notice that asks for something
    QColor selection;     // the chosen row of a list or of the sidebar
    QColor chosenSection; // the button of the Settings section on show
    QColor currentStep;   // the setup guide's marker of the step on show
    QColor accentTint;    // the square behind a setup's symbol
    QColor activeGlow;    // where the active setup's card warms towards its trailing edge
    QColor mintWash;      // the Desktop a screen shows
    QColor mintTint;      // the "Active" capsule, the square behind a screen's symbol
    QColor mintChip;      // the number of the Desktop a screen shows

    // Edges and rules.
    QColor cardEdge;   // a Home or Setups card, a Desktop, a rule inside a card
    QColor tileEdge;   // a Desktop's tile on a screen's panel, but for the one the screen shows
    QColor screenEdge; // a screen's panel and its foot
    QColor standNeck;  // the neck between an external screen's panel and its foot
    QColor accentEdge; // a chosen row, an accent count badge
    QColor mintEdge;   // the Desktop a screen shows
    QColor underline;  // the dotted line under a link

    // Behind windows that float over everything: the dimmed screen, the soft shadow of a card
    // and the dark plate of a screen's label (white text on it).
    QColor scrim;
    QColor shadow;
    QColor plate;

    QColor text(TextRole role) const;

    static WynfoldTheme of(ColorScheme scheme);
    // The colours of the scheme that `palette` shows.
    static WynfoldTheme of(const QPalette& palette);

    // 0xRRGGBB for the light and the dark appearance, resolved for `scheme`.
    static QColor adaptive(std::uint32_t light, std::uint32_t dark, ColorScheme scheme);
};

// A colour of the theme, named by its member (`&WynfoldTheme::mint`): how a view asks for a fill,
// an edge or a symbol's colour that follows the appearance. It holds no colour of its own.
class ThemeColor {
public:
    ThemeColor() = default;
    ThemeColor(QColor WynfoldTheme::*role)
        : role_(role) {}

    QColor operator()(const WynfoldTheme& theme) const { return theme.*role_; }
    explicit operator bool() const { return role_ != nullptr; }
    bool operator==(const ThemeColor&) const = default;

private:
    QColor WynfoldTheme::*role_ = nullptr;
};

// Dark when the palette's window colour is dark.
ColorScheme schemeOf(const QPalette& palette);

// The full palette of the Fusion style for an appearance, built from the theme.
QPalette paletteFor(ColorScheme scheme);

// `color` laid over the opaque `below` at `opacity`, as an opaque colour.
QColor blendedOver(const QColor& color, const QColor& below, double opacity);

// A translucent colour laid over an opaque one, as the screen shows it.
QColor seenOver(const QColor& color, const QColor& below);

} // namespace wynfold::ui
