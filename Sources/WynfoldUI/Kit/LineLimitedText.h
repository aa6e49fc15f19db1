// Text wrapped at word boundaries onto at most a given number of lines, the last one ending in
// "…" when the text goes on: the painting the overlay card uses, where there is no widget to
// hold the text (the window titles of the views use ElidedLabel).
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace wynfold::ui {

// How the digits of a text stand: as the font draws them, or each in a cell as wide as the
// font's widest digit (`DigitCells`), for a count whose digits change.
enum class Digits { asDrawn, inCells };

// Draws `text` from the top of `frame` down, each line placed by `alignment` (left or centre),
// in the painter's pen.
void drawLineLimitedText(QPainter& painter, const QRectF& frame, const QString& text,
                         const QFont& font, int maxLines, Qt::Alignment alignment,
                         Digits digits = Digits::asDrawn);

} // namespace wynfold::ui
