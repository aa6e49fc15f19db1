// A plain-text label that keeps to a given number of lines: the text wraps at word boundaries
// (or anywhere in a word too long for a line) and the last line ends in "…" when more is left.
// Window titles and app names can be of any length; the layout around them stays as it is.
#pragma once

#include <QWidget>
#include <string_view>

namespace wynfold::ui {

class ElidedLabel final : public QWidget {
    Q_OBJECT

public:
    explicit ElidedLabel(int maximumLines = 1, QWidget* parent = nullptr);

    void setText(std::string_view text);
    const QString& text() const { return text_; }
    // Where each line sits across the width: leading unless set.
    void setAlignment(Qt::Alignment horizontal);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return maximumLines_ > 1; }
    int heightForWidth(int width) const override;
    // The lines the text takes at `width`, the last one elided when the text goes on.
    QStringList lines(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int maximumLines_;
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

} // namespace wynfold::ui
