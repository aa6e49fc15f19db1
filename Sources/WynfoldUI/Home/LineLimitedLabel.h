// Plain text wrapped onto at most a given number of lines, the last one ending in "…" when the
// text goes on: a setup name that must not push the page apart.
#pragma once

#include <QWidget>
#include <string_view>

namespace wynfold::ui {

class LineLimitedLabel final : public QWidget {
    Q_OBJECT

public:
    LineLimitedLabel(int maximumLines, QWidget* parent = nullptr);

    void setText(std::string_view text);
    const QString& text() const { return text_; }
    // The lines shown at `width`, the last one elided when the text does not fit.
    QStringList lines(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maximumLines_;
    QString text_;
};

} // namespace wynfold::ui
