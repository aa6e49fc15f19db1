#include "WynfoldUI/Kit/LineLimitedText.h"

#include "WynfoldUI/Kit/DigitCells.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace wynfold::ui {
namespace {

struct PlacedLine {
    QString text;
    qreal width = 0;
};

// How much wider than the font draws them the digits of `text` stand in their cells: every line
// is broken that much narrower, so that no line outgrows the frame once its digits are in cells.
qreal widthOfDigitCells(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    return digitCellLayout(text, font).width - metrics.horizontalAdvance(text);
}

// The lines of `text` at `width`, at most `maxLines`, the last one elided when text is left.
std::vector<PlacedLine> limitedLines(const QString& text, const QFont& font, qreal width,
                                     int maxLines) {
    std::vector<PlacedLine> lines;
    if (text.isEmpty() || maxLines <= 0)
        return lines;
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (auto line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const auto start = line.textStart();
        if (static_cast<int>(lines.size()) == maxLines - 1) {
            const auto rest = text.mid(start).simplified();
            const auto elided = metrics.elidedText(rest, Qt::ElideRight, width);
            lines.push_back({elided, metrics.horizontalAdvance(elided)});
            break;
        }
        const auto part = text.mid(start, line.textLength()).trimmed();
        lines.push_back({part, line.naturalTextWidth()});
    }
    layout.endLayout();
    return lines;
}

} // namespace

void drawLineLimitedText(QPainter& painter, const QRectF& frame, const QString& text,
                         const QFont& font, int maxLines, Qt::Alignment alignment, Digits digits) {
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const bool inCells = digits == Digits::inCells;
    const qreal width =
        inCells ? std::max(0.0, frame.width() - widthOfDigitCells(text, font)) : frame.width();
    qreal y = frame.top() + metrics.ascent();
    for (const auto& line : limitedLines(text, font, width, maxLines)) {
        const auto cells = inCells ? digitCellLayout(line.text, font) : DigitCellLayout{};
        const qreal lineWidth = inCells ? cells.width : line.width;
        const qreal x = alignment & Qt::AlignHCenter
                            ? frame.left() + (frame.width() - lineWidth) / 2
                            : frame.left();
        if (inCells) {
            for (const auto& run : cells.runs)
                painter.drawText(QPointF(x + run.x, y), line.text.mid(run.start, run.length));
        } else {
            painter.drawText(QPointF(x, y), line.text);
        }
        y += metrics.lineSpacing();
    }
}

} // namespace wynfold::ui
