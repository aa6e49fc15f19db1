// The image of the tray icon: a tilted ellipse around a small window outline, stroked only.
// Linux trays do not tint images, so it is drawn in a given colour and drawn again when the
// panel's scheme changes.
#pragma once

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QColor>
#include <QIcon>
#include <QImage>

namespace wynfold::ui {

struct TrayImage {
    static constexpr int width = 22;
    static constexpr int height = 18;

    // The colour of the icon on a panel of `panel`'s scheme. The panel is the desktop's and
    // follows the desktop's colour scheme, whatever appearance the app's own windows take.
    static QColor color(ColorScheme panel);

    // The 22 × 18 drawing at `scale`, centred in a square of `side` × `side` pixels (trays
    // ask for square icons).
    static QImage render(const QColor& color, int side, qreal scale);
    // The image at the sizes trays ask for.
    static QIcon icon(const QColor& color);
};

} // namespace wynfold::ui
