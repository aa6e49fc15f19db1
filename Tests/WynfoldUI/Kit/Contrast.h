// Contrast as the accessibility guidelines measure it: between two colours, and between a ground
// and what is drawn on it, read from the pixels.
#pragma once

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace wynfold::ui::contrastMeasure {

// What text needs against its ground, and a control's edge or state.
inline constexpr double text = 4.5;
inline constexpr double control = 3.0;

inline double luminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// `foreground` (translucent or not) laid over the opaque `background`, against it.
inline double contrast(const QColor& foreground, const QColor& background) {
    const double a = luminance(seenOver(foreground, background));
    const double b = luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast against `ground` that the strongest fifth of the pixels drawn in `area` of
// `drawn` reach, the pixels left at the ground's colour aside: how a thin or antialiased shape
// reads as the screen shows it, which its nominal colour can overstate. 1 when nothing is drawn.
inline double drawnContrast(const QImage& drawn, const QColor& ground, const QRect& area) {
    std::vector<double> contrasts;
    const auto inside = area.intersected(drawn.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (const auto pixel = drawn.pixelColor(x, y); pixel.rgb() != ground.rgb())
                contrasts.push_back(contrast(pixel, ground));
    if (contrasts.empty())
        return 1;
    std::ranges::sort(contrasts, std::greater<>());
    return contrasts[contrasts.size() / 5];
}

} // namespace wynfold::ui::contrastMeasure
