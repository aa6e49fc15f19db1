// Whether the desktop prefers light or dark: the settings portal's "color-scheme" over D-Bus
// when a portal answers with a preference, else the lightness of the palette the desktop gave
// the app at start. Follows the portal's changes while the app runs.
#pragma once

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QObject>
#include <QVariant>
#include <optional>

namespace wynfold::ui {

class DesktopColorScheme final : public QObject {
    Q_OBJECT

public:
    // `startPalette` is the palette before the app set its own.
    explicit DesktopColorScheme(const QPalette& startPalette, QObject* parent = nullptr);

    ColorScheme scheme() const { return portal_.value_or(fallback_); }

    // The portal's value: 1 prefers dark, 2 prefers light, anything else has no preference.
    static std::optional<ColorScheme> fromPortalValue(const QVariant& value);

Q_SIGNALS:
    // Fires when `scheme` takes a new value.
    void schemeChanged();

private:
    void take(std::optional<ColorScheme> portal);

    ColorScheme fallback_;
    std::optional<ColorScheme> portal_;
};

} // namespace wynfold::ui
