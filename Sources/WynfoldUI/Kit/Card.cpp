#include "WynfoldUI/Kit/Card.h"

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace wynfold::ui {

Card::Card(QWidget* parent, int padding, int radius)
    : QFrame(parent)
    , content_(new QVBoxLayout(this))
    , radius_(radius) {
    content_->setContentsMargins(padding, padding, padding, padding);
    content_->setSpacing(10);
}

void Card::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.line, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

} // namespace wynfold::ui
