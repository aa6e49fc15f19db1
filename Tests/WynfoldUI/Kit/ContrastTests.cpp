// Every colour pair the views draw text, a control's edge or the focus ring with, in both
// appearances: text reads at 4.5:1 or more against what it stands on, and a control's boundary or
// state at 3:1. Every text role is measured on every ground of the theme that text stands on, so
// a role too faint for one of them fails here before a view can use it there.
#include "Kit/Contrast.h"
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QColor>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wynfold::ui {
namespace {

using contrastMeasure::contrast;

std::string nameOf(TextRole role) {
    switch (role) {
    case TextRole::primary:
        return "primary";
    case TextRole::secondary:
        return "secondary";
    case TextRole::tertiary:
        return "tertiary";
    case TextRole::accent:
        return "accent";
    case TextRole::mint:
        return "mint";
    case TextRole::warning:
        return "warning";
    }
    return "?";
}

struct Ground {
    std::string name;
    QColor color; // opaque: a wash already laid over what it covers
};

// Every ground text of any role stands on: the page, the cards and the sidebar, and the fields,
// washes and selections laid over them.
std::vector<Ground> textGrounds(const WynfoldTheme& theme) {
    const auto on = [](const QColor& wash, const QColor& below) { return seenOver(wash, below); };
    return {
        {"page", theme.background},
        {"card", theme.surface},
        {"sidebar", theme.sidebar},
        {"field on a card", on(theme.field, theme.surface)},
        {"field on the page", on(theme.field, theme.background)},
        {"accent notice on the page", on(theme.accentWash, theme.background)},
        {"accent notice on a card", on(theme.accentWash, theme.surface)},
        {"selected row of the sidebar", on(theme.selection, theme.sidebar)},
        {"selected row on a card", on(theme.selection, theme.surface)},
        {"selected row on the page", on(theme.selection, theme.background)},
        {"the shown Desktop on a card", on(theme.mintWash, theme.surface)},
        {"the active setup's warm edge", on(theme.activeGlow, theme.surface)},
    };
}

struct Pair {
    std::string what;
    QColor foreground;
    QColor background; // opaque
    double minimum;
};

using contrastMeasure::control;
using contrastMeasure::text;

std::vector<Pair> pairsOf(ColorScheme scheme) {
    const auto theme = WynfoldTheme::of(scheme);
    const auto colors = ControlColors::of(theme);
    const auto palette = paletteFor(scheme);
    std::vector<Pair> pairs;
    for (const auto& ground : textGrounds(theme))
        for (const auto role : allTextRoles)
            pairs.push_back(
                {nameOf(role) + " text on " + ground.name, theme.text(role), ground.color, text});

    const auto action = theme.action;
    const auto onCard = [&](const QColor& wash) { return seenOver(wash, theme.surface); };
    // A dark plate over the brightest window it may cover.
    const auto plate = seenOver(theme.plate, QColor(Qt::white));
    pairs.insert(
        pairs.end(),
        {
            // Text on grounds of its own.
            {"the Active badge", theme.mint, onCard(theme.mintTint), text},
            {"the shown Desktop's number", theme.mint, onCard(theme.mintChip), text},
            {"the chosen Settings section", theme.text(TextRole::accent),
             seenOver(theme.chosenSection, theme.background), text},
            {"the current step's number", theme.text(TextRole::accent),
             seenOver(theme.currentStep, theme.sidebar), text},
            {"a screen's label", colors.onTint, plate, text},
            {"selected text in a field", palette.color(QPalette::HighlightedText),
             palette.color(QPalette::Highlight), text},
            {"prominent label", colors.onTint, action, text},
            {"prominent label under the pointer", colors.onTint, colors.actionHovered, text},
            {"prominent label pressed", colors.onTint, colors.actionPressed, text},
            {"destructive label", colors.onTint, theme.destructive, text},
            {"destructive label under the pointer", colors.onTint, colors.destructiveHovered, text},
            {"destructive label pressed", colors.onTint, colors.destructivePressed, text},
            {"bordered label", colors.label, colors.fill, text},
            {"bordered label under the pointer", colors.label, colors.fillHovered, text},
            {"bordered label pressed", colors.label, colors.fillPressed, text},
            {"menu item", colors.menuText, colors.menu, text},
            {"menu item's shortcut", colors.menuShortcut, colors.menu, text},
            {"highlighted menu item", colors.menuText, colors.menuHighlight, text},
            {"highlighted menu item's shortcut", colors.menuShortcut, colors.menuHighlight, text},

            // Controls, their edges and states.
            {"combo box chevron", theme.secondary, colors.fill, control},
            {"off switch on a card", colors.strongBorder, theme.surface, control},
            {"off switch on the page", colors.strongBorder, theme.background, control},
            {"off switch's knob", colors.knob, colors.strongBorder, control},
            {"on switch on a card", theme.accent, theme.surface, control},
            {"on switch on the page", theme.accent, theme.background, control},
            {"on switch's knob and check mark", colors.onAccent, theme.accent, control},
            {"checkbox edge on a card", colors.strongBorder, theme.surface, control},
            {"text field's edge", colors.strongBorder, theme.surface, control},
            {"focused text field's edge", colors.focusRing, theme.surface, control},
            {"focused search field's edge", colors.focusRing,
             seenOver(theme.field, theme.background), control},
            {"scroll bar handle on the page", colors.scrollThumb, theme.background, control},
            {"scroll bar handle on a card", colors.scrollThumb, theme.surface, control},
            {"progress against its track", theme.accent, colors.fillPressed, control},
            // A disabled control is not read, but its edge still shows where it is.
            {"disabled prominent button's edge on the page", colors.disabledActionEdge,
             theme.background, control},
            {"disabled prominent button's edge on a card", colors.disabledActionEdge, theme.surface,
             control},
            {"disabled destructive button's edge on the page", colors.disabledDestructiveEdge,
             theme.background, control},
            {"disabled destructive button's edge on a card", colors.disabledDestructiveEdge,
             theme.surface, control},

            // The focus ring stands a gap away from its control, on whatever is behind it; a
            // list's row draws it inside its own edge.
            {"focus ring on the page", colors.focusRing, theme.background, control},
            {"focus ring on a card", colors.focusRing, theme.surface, control},
            {"focus ring on the sidebar", colors.focusRing, theme.sidebar, control},
            {"focus ring on a selected row", colors.focusRing, onCard(theme.selection), control},

            // Menus and popovers float over any window: their edge holds them apart from it.
            {"menu edge against the menu", colors.menuEdge, colors.menu, control},
            {"menu edge over the page", colors.menuEdge, theme.background, control},
            {"menu edge over a card", colors.menuEdge, theme.surface, control},
            {"menu edge over the sidebar", colors.menuEdge, theme.sidebar, control},
            {"menu separator", colors.menuSeparator, colors.menu, control},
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
