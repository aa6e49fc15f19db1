// The Windows page's search: a borderless one-line field with a magnifying glass on a soft
// rounded background, which shows the focus as the kit's text fields do.
#pragma once

#include <QWidget>

class QLineEdit;

namespace wynfold::ui {

class SearchField final : public QWidget {
    Q_OBJECT

public:
    explicit SearchField(const QString& placeholder, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
};

} // namespace wynfold::ui
