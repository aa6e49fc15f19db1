// The widget a resizable scroll area scrolls when its content's height follows its width
// (wrapping text, grids). Qt would keep it at least as tall as its layout is at its narrowest
// width, far taller than at the width it is shown, and the page would scroll into empty space;
// this one asks only for the height its width needs.
#pragma once

#include <QWidget>

namespace wynfold::ui {

class ScrollContent final : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    QSize minimumSizeHint() const override;
};

} // namespace wynfold::ui
