// The kit's text field, as the app's style draws every framed line edit: the rounded shape of
// the kit's buttons and combo boxes on the surface colour, an edge that shows the field on its
// own, and the focus ring while it takes typing.
#pragma once

class QLineEdit;
class QPainter;
class QStyleOption;

namespace wynfold::ui {

struct WynfoldTheme;

namespace kitTextField {

constexpr int radius = 7;
constexpr int horizontalPadding = 8;

void paint(QPainter& painter, const QStyleOption& option, const WynfoldTheme& theme);
// Room between the edge and the text, so that typing does not start on the border.
void polish(QLineEdit& field);

} // namespace kitTextField
} // namespace wynfold::ui
