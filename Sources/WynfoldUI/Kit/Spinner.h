// The busy indicator: an arc that turns while the widget is shown, at the small size by
// default.
#pragma once

#include <QWidget>

class QTimer;

namespace wynfold::ui {

class Spinner final : public QWidget {
    Q_OBJECT

public:
    explicit Spinner(int size = 14, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* timer_;
    int angle_ = 0;
};

} // namespace wynfold::ui
