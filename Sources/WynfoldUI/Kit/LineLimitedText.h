// Text wrapped at word boundaries onto at most a given number of lines, the last one ending in
// "…" when the text goes on: the painting the overlay card uses, where there is no widget to
// hold the text (the window titles of the views use ElidedLabel).
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace wynfold::ui {

// Draws `text` from the top of `frame` down, each line placed by `alignment` (left or centre),
// in the painter's pen.
void drawLineLimitedText(QPainter& painter, const QRectF& frame, const QString& text,
                         const QFont& font, int maxLines, Qt::Alignment alignment);

} // namespace wynfold::ui
