#include "WynfoldUI/Kit/LineLimitedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace wynfold::ui {
namespace {

struct PlacedLine {
    QString text;
    qreal width = 0;
};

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
                         const QFont& font, int maxLines, Qt::Alignment alignment) {
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    qreal y = frame.top() + metrics.ascent();
    for (const auto& line : limitedLines(text, font, frame.width(), maxLines)) {
        const qreal x = alignment & Qt::AlignHCenter
                            ? frame.left() + (frame.width() - line.width) / 2
                            : frame.left();
        painter.drawText(QPointF(x, y), line.text);
        y += metrics.lineSpacing();
    }
}

} // namespace wynfold::ui
