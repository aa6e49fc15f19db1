// A title that carries a name the user chose (a setup's, alone or in quotes), shortened where a
// long name would make a menu or a button too wide to read: only the name is cut, with "…" at
// its end, and the words around it stay.
#pragma once

#include <QFontMetrics>
#include <QString>

namespace wynfold::ui {

// The widest a name is shown in a menu item or a button, in device-independent pixels: about
// forty characters of the menu's font.
inline constexpr int readableNameWidth = 280;

// `title` with the first `name` in it cut at its end to `width` in `metrics`; `title` as it is
// when the name fits or is not in it.
QString withElidedName(const QString& title, const QString& name, const QFontMetrics& metrics,
                       int width = readableNameWidth);

// `title` made to fit `width` in `metrics` by cutting the first `name` in it, so that what the
// title says of the name stays whole ("Desk with a very lo… is in place"); cut at its end only
// when the words around the name do not fit alone, or the name is not in it.
QString fittedTitle(const QString& title, const QString& name, const QFontMetrics& metrics,
                    int width);

} // namespace wynfold::ui
