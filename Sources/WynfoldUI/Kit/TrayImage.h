// The image of the tray icon: a tilted ellipse around a small window outline, stroked only, or
// while a restore runs the restore's symbol. Linux trays do not tint images, so it is drawn in an
// ink chosen for the panel it stands on (TrayPanelColor), and drawn again when that changes.
#pragma once

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <optional>
#include <string_view>
#include <vector>

namespace wynfold::ui {

// What the tray image is drawn in: a colour that reads on the panel, or, where the panel's
// colour cannot be read, a colour with an outline of the other tone around every stroke, which
// reads on any panel.
struct TrayInk {
    QColor color;
    std::optional<QColor> outline;

    bool operator==(const TrayInk&) const = default;
};

struct TrayImage {
    static constexpr int width = 22;
    static constexpr int height = 18;
    // What a tray icon needs against its panel: a control's 3:1.
    static constexpr double panelContrast = 3.0;

    // The ink for a panel whose colours around the icon are `panel` (any number of pixels; none
    // when they cannot be read), given the colour the tray asks symbolic icons to take, if it
    // names one, and the desktop's colour scheme, which the panel follows unless it shows
    // otherwise. The tray's colour where it reads on the panel; else the text colour of the
    // light or the dark scheme, whichever reads best on the panel's lightest and darkest
    // colours; the outline only where no colour reads on both.
    static TrayInk inkOn(const std::vector<QColor>& panel, std::optional<QColor> trayForeground,
                         ColorScheme desktop);

    // The 22 × 18 drawing at `scale`, centred in a square of `side` × `side` pixels (trays
    // ask for square icons).
    static QImage render(const TrayInk& ink, int side, qreal scale);
    // The image at the sizes trays ask for.
    static QIcon icon(const TrayInk& ink);
    // A symbol of the kit in place of the drawing, in the same ink and at the same sizes.
    static QIcon symbol(std::string_view name, const TrayInk& ink);
};

// The contrast of two opaque colours, as the accessibility guidelines measure it.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace wynfold::ui
