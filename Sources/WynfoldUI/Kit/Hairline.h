// The 1-pixel line between parts of a card or a window, in the theme's line colour, so that it
// follows the appearance without a style sheet.
#pragma once

#include <QWidget>

namespace wynfold::ui {

class Hairline final : public QWidget {
public:
    // A horizontal line spans its row; a vertical one its column.
    explicit Hairline(QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wynfold::ui
