/*
 * Paints one named symbol into a fixed square, resolving its colour from the current theme on each
 * paint.
 */
#include "WynfoldUI/Parts/SymbolView.h"

#include "WynfoldUI/Kit/Symbols.h"

#include <QPainter>

namespace wynfold::ui {

SymbolView::SymbolView(std::string name, int size, ThemeColor color, QWidget* parent)
    : QWidget(parent)
    , name_(std::move(name))
    , color_(std::move(color)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Changes only the picture; the size given at construction stays.
void SymbolView::setSymbol(std::string name, ThemeColor color) {
    name_ = std::move(name);
    color_ = std::move(color);
    update();
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Passing the device pixel ratio lets the pixmap match the screen's scale.
    painter.drawPixmap(rect(), symbolPixmap(name_, color_(WynfoldTheme::of(palette())), width(),
                                            devicePixelRatioF()));
}

} // namespace wynfold::ui
