// Text wrapped at word boundaries onto at most a given number of lines, the last one ending in
// "…" when the text goes on: a label for window titles, and the painting the overlay card uses.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <string_view>

class QPainter;

namespace wynfold::ui {

// The height of `text` in `font` at `width`, counting at most `maxLines` lines and at least
// `reservedLines`.
qreal lineLimitedHeight(const QString& text, const QFont& font, qreal width, int maxLines,
                        int reservedLines = 0);
// Draws `text` from the top of `frame` down, each line placed by `alignment` (left or centre),
// in the painter's pen.
void drawLineLimitedText(QPainter& painter, const QRectF& frame, const QString& text,
                         const QFont& font, int maxLines, Qt::Alignment alignment);

// A plain-text label that wraps onto at most `maxLines` lines.
class LineLimitedLabel final : public QWidget {
    Q_OBJECT

public:
    LineLimitedLabel(std::string_view text, int maxLines, QWidget* parent = nullptr);

    QString text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    int maxLines_;
};

} // namespace wynfold::ui
