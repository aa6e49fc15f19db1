// The symbol images the views name ("house", "hourglass", "checkmark", …): our own SVGs in the
// app's resources, drawn as outlines and tinted with the colour a view asks for.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace wynfold::ui {

// Whether the resources hold a symbol of that name.
bool hasSymbol(std::string_view name);
// The symbol at `size` device-independent pixels in `color`; empty for an unknown name.
QPixmap symbolPixmap(std::string_view name, const QColor& color, int size,
                     qreal devicePixelRatio = 1);
// The symbol as an icon at the usual sizes, sharp on every display scale, in `disabled` where
// the icon stands for something that cannot be used now.
QIcon symbolIcon(std::string_view name, const QColor& color, const QColor& disabled);

} // namespace wynfold::ui
