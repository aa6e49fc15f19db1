/*
 * Holds two answers, the scheme of the start palette and the portal's latest, and lets the second
 * win while it has one. Each value that arrives is decoded and goes through take.
 */
#include "WynfoldUI/Kit/DesktopColorScheme.h"

#include "WynfoldUI/Kit/PortalSetting.h"

namespace wynfold::ui {

DesktopColorScheme::DesktopColorScheme(const QPalette& startPalette, QObject* parent)
    : QObject(parent)
    , fallback_(schemeOf(startPalette)) {
    auto* setting = new PortalSetting("org.freedesktop.appearance", "color-scheme", this);
    connect(setting, &PortalSetting::valueArrived, this,
            [this](const QVariant& value) { take(fromPortalValue(value)); });
}

std::optional<ColorScheme> DesktopColorScheme::fromPortalValue(const QVariant& value) {
    bool isNumber = false;
    const auto number = PortalSetting::unwrapped(value).toUInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    if (number == 1)
        return ColorScheme::dark;
    if (number == 2)
        return ColorScheme::light;
    return std::nullopt;
}

// Compares the outcome, not the stored answer: with a dark fallback, a portal that first answers
// dark emits nothing.
void DesktopColorScheme::take(std::optional<ColorScheme> portal) {
    const auto before = scheme();
    portal_ = portal;
    if (scheme() != before)
        Q_EMIT schemeChanged();
}

} // namespace wynfold::ui
