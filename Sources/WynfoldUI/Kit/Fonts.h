// Fonts at the sizes the views give in device-independent pixels, not in points.
#pragma once

#include <QFont>

namespace wynfold::ui {

// The application's font at `pixelSize`, with `weight` and letter spacing `tracking` (pixels).
QFont systemFont(int pixelSize, QFont::Weight weight = QFont::Normal, qreal tracking = 0);
// The desktop's fixed-width font at `pixelSize`, for digits that should line up.
QFont monospacedFont(int pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace wynfold::ui
