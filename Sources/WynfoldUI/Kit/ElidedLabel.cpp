#include "WynfoldUI/Kit/ElidedLabel.h"

#include "WynfoldUI/Kit/QtText.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <limits>

namespace wynfold::ui {

ElidedLabel::ElidedLabel(int maximumLines, QWidget* parent)
    : QWidget(parent)
    , maximumLines_(std::max(1, maximumLines)) {
    // More lines than one take their height from the width: a fixed height would be the one line
    // of the size hint, and keep the second line out.
    QSizePolicy policy(QSizePolicy::Preferred,
                       maximumLines_ > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(maximumLines_ > 1);
    setSizePolicy(policy);
}

void ElidedLabel::setText(std::string_view text) {
    const auto next = qt(text);
    if (next == text_)
        return;
    text_ = next;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment horizontal) {
    alignment_ = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

QStringList ElidedLabel::lines(int width) const {
    if (text_.isEmpty() || width <= 0)
        return {};
    const QFontMetrics metrics(font());
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList found;
    layout.beginLayout();
    for (auto line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (static_cast<int>(found.size()) == maximumLines_ - 1) {
            // The last line takes the rest of the text, shortened to fit.
            const auto rest = text_.mid(line.textStart()).simplified();
            found.push_back(metrics.elidedText(rest, Qt::ElideRight, width));
            break;
        }
        found.push_back(text_.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return found;
}

QSize ElidedLabel::sizeHint() const {
    // The width the wrapping layout itself gives the text on one line: font metrics round and
    // leave out shaping, and a width short by a fraction would break a name that fits ("Writin"
    // and "g").
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    auto line = layout.createLine();
    qreal width = 0;
    if (line.isValid()) {
        line.setLineWidth(std::numeric_limits<int>::max() / 2);
        width = line.naturalTextWidth();
    }
    layout.endLayout();
    return {static_cast<int>(std::ceil(width)) + 1, QFontMetrics(font()).height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QFontMetrics(font()).height()};
}

int ElidedLabel::heightForWidth(int width) const {
    const auto count = std::max<qsizetype>(1, lines(width).size());
    return static_cast<int>(count) * QFontMetrics(font()).lineSpacing();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QFontMetrics metrics(font());
    int y = 0;
    for (const auto& line : lines(width())) {
        painter.drawText(QRect(0, y, width(), metrics.height()), alignment_ | Qt::AlignVCenter,
                         line);
        y += metrics.lineSpacing();
    }
}

void ElidedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace wynfold::ui
