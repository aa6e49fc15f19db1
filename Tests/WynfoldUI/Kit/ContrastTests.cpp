// Every colour pair the views draw text or a control's edge with, in both appearances: text
// reads at 4.5:1 or more against what it stands on, and a control's boundary or state at 3:1.
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QColor>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wynfold::ui {
namespace {

// A translucent colour laid over an opaque one.
QColor over(const QColor& top, const QColor& below) {
    const double alpha = top.alphaF();
    return blendedOver(QColor(top.red(), top.green(), top.blue()), below, alpha);
}

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

double luminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrast(const QColor& foreground, const QColor& background) {
    const double a = luminance(over(foreground, background));
    const double b = luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Pair {
    std::string what;
    QColor foreground;
    QColor background; // opaque
    double minimum;
};

constexpr double text = 4.5;
constexpr double control = 3.0;

std::vector<Pair> pairsOf(ColorScheme scheme) {
    const auto theme = WynfoldTheme::of(scheme);
    const auto colors = ControlColors::of(theme);
    std::vector<Pair> pairs;
    struct Ground {
        const char* name;
        QColor color;
        bool holdsColouredText; // links, warnings and confirmations in accent, orange or mint
    };
    const Ground grounds[] = {
        {"page", theme.background, true},
        {"card", theme.surface, true},
        {"sidebar", theme.sidebar, true},
        {"accent notice", over(withAlpha(theme.accent, 0.06), theme.background), true},
        // Fields hold what the user typed and its hints.
        {"field on a card", over(theme.field, theme.surface), false},
        {"field on the page", over(theme.field, theme.background), false},
    };
    for (const auto& ground : grounds) {
        const std::string on = std::string(" text on ") + ground.name;
        pairs.push_back({"primary" + on, theme.primary, ground.color, text});
        pairs.push_back({"secondary" + on, theme.secondary, ground.color, text});
        pairs.push_back({"tertiary" + on, theme.tertiary, ground.color, text});
        if (!ground.holdsColouredText)
            continue;
        pairs.push_back({"accent" + on, theme.accent, ground.color, text});
        pairs.push_back({"mint" + on, theme.mint, ground.color, text});
        pairs.push_back({"warning" + on, theme.warning, ground.color, text});
    }
    const auto action = theme.action;
    pairs.insert(
        pairs.end(),
        {
            {"prominent label", colors.onTint, action, text},
            {"prominent label under the pointer", colors.onTint, action.darker(110), text},
            {"prominent label pressed", colors.onTint, action.darker(125), text},
            {"destructive label", colors.onTint, theme.destructive, text},
            {"bordered label", colors.label, colors.fill, text},
            {"bordered label under the pointer", colors.label, colors.fillHovered, text},
            {"bordered label pressed", colors.label, colors.fillPressed, text},
            {"combo box chevron", theme.secondary, colors.fill, control},
            {"off switch on a card", colors.strongBorder, theme.surface, control},
            {"off switch on the page", colors.strongBorder, theme.background, control},
            {"off switch's knob", colors.knob, colors.strongBorder, control},
            {"on switch on a card", theme.accent, theme.surface, control},
            {"on switch on the page", theme.accent, theme.background, control},
            {"on switch's knob and check mark", colors.onAccent, theme.accent, control},
            {"checkbox edge on a card", colors.strongBorder, theme.surface, control},
            {"scroll bar handle on the page", colors.scrollThumb, theme.background, control},
            {"scroll bar handle on a card", colors.scrollThumb, theme.surface, control},
            {"progress against its track", theme.accent, colors.fillPressed, control},
            {"focus ring on the page", colors.focusRing, theme.background, control},
            {"focus ring on a card", colors.focusRing, theme.surface, control},
        });
    return pairs;
}

TEST(Contrast, TextAndControlsReadInBothAppearances) {
    for (const auto scheme : {ColorScheme::light, ColorScheme::dark})
        for (const auto& pair : pairsOf(scheme))
            EXPECT_GE(contrast(pair.foreground, pair.background), pair.minimum)
                << (scheme == ColorScheme::dark ? "dark: " : "light: ") << pair.what << " ("
                << pair.foreground.name(QColor::HexArgb).toStdString() << " on "
                << pair.background.name().toStdString() << ")";
}

TEST(Contrast, QuieterTextStaysQuieter) {
    for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        const auto theme = WynfoldTheme::of(scheme);
        const auto primary = contrast(theme.primary, theme.background);
        const auto secondary = contrast(theme.secondary, theme.background);
        const auto tertiary = contrast(theme.tertiary, theme.background);
        EXPECT_GT(primary, secondary);
        EXPECT_GT(secondary, tertiary + 1) << "the three levels stay apart";
    }
}

} // namespace
} // namespace wynfold::ui
