// The feedback message editor as a framed text field: a rounded surface with a hairline border
// around the text and 10 px of padding inside it, with the kit's text-field focus while the caret
// is in the text.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace wynfold::ui {

class MessageField final : public QWidget {
    Q_OBJECT

public:
    explicit MessageField(QWidget* parent = nullptr);

    QPlainTextEdit& editor() const { return *editor_; }
    // Its least height: in the page's scrolling column it leaves room for what follows it.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A click on the padding puts the caret in the text, as a click inside it would.
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* editor_;
};

} // namespace wynfold::ui
