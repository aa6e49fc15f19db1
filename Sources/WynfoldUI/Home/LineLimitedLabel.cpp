/*
 * Wraps a plain string with a QTextLayout and paints the resulting lines one below the other. The
 * wrapping lives in lines(), which both the height calculation and the painting call with a width,
 * so the height asked for and the lines drawn agree. No lines are kept between calls, so a change
 * of text only has to request a new layout and a repaint.
 */
#include "WynfoldUI/Home/LineLimitedLabel.h"

#include "WynfoldUI/Kit/QtText.h"

#include <QPainter>
#include <QTextLayout>

namespace wynfold::ui {

LineLimitedLabel::LineLimitedLabel(int maximumLines, QWidget* parent)
    : QWidget(parent)
    , maximumLines_(maximumLines) {
    auto policy = QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LineLimitedLabel::setText(std::string_view text) {
    const auto next = qt(text);
    // The same text again causes neither a new layout nor a repaint.
    if (next == text_)
        return;
    text_ = next;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

QStringList LineLimitedLabel::lines(int width) const {
    QStringList shown;
    if (text_.isEmpty() || width <= 0)
        return shown;
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a limit of 2, the second line finds one entry in the list, 1 + 1 equals 2, and the
        // loop ends there. A limit below 1 is never met, so it does not restrict the lines.
        if (shown.size() + 1 == maximumLines_) {
            // The last line takes the rest of the text, cut with "…" where it is too long.
            const auto rest = text_.mid(line.textStart()).simplified();
            shown << fontMetrics().elidedText(rest, Qt::ElideRight, width);
            break;
        }
        shown << text_.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return shown;
}

int LineLimitedLabel::heightForWidth(int width) const {
    // Empty text still counts as one line, so the label does not collapse to no height.
    const auto count = std::max<qsizetype>(lines(width).size(), 1);
    return static_cast<int>(count) * fontMetrics().lineSpacing();
}

QSize LineLimitedLabel::sizeHint() const {
    // The spare pixel leaves room for a fraction lost when the text's width is rounded to whole
    // pixels.
    const int width = fontMetrics().horizontalAdvance(text_) + 1;
    return {width, heightForWidth(width)};
}

QSize LineLimitedLabel::minimumSizeHint() const {
    // Far narrower than most texts, so a layout may squeeze the label and make it wrap.
    return {fontMetrics().averageCharWidth() * 4, fontMetrics().lineSpacing()};
}

void LineLimitedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    int y = 0;
    for (const auto& line : lines(width())) {
        painter.drawText(QRect(0, y, width(), fontMetrics().lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += fontMetrics().lineSpacing();
    }
}

} // namespace wynfold::ui
