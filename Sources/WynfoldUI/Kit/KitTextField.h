// The kit's text fields, as the app's style draws every framed line edit and as the fields that
// draw their own shape (the Windows search, the feedback message) draw it: a rounded face, an
// edge where the field needs one to be seen, and one focus look for all of them, the focus ring
// along the inside of the edge while the field takes typing.
#pragma once

#include <QColor>
#include <QRectF>
#include <optional>

class QLineEdit;
class QPainter;
class QStyleOption;

namespace wynfold::ui {

struct WynfoldTheme;

namespace kitTextField {

constexpr int radius = 7;
constexpr int horizontalPadding = 8;

struct Shape {
    QRectF rect;
    double radius = kitTextField::radius;
    QColor face;
    std::optional<QColor> edge; // none: the face alone shows the field
    bool focused = false;
};

void paintShape(QPainter& painter, const Shape& shape, const WynfoldTheme& theme);
// A framed line edit's shape, from its style option.
void paint(QPainter& painter, const QStyleOption& option, const WynfoldTheme& theme);
// Room between the edge and the text, so that typing does not start on the border.
void polish(QLineEdit& field);

} // namespace kitTextField
} // namespace wynfold::ui
