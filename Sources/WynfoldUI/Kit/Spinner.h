// The busy indicator: an arc that turns while the widget is on screen (shown, its window not
// minimised), at the small size by default.
#pragma once

#include "WynfoldUI/Kit/OnScreenWatch.h"

#include <QWidget>

class QTimer;

namespace wynfold::ui {

class Spinner final : public QWidget {
    Q_OBJECT

public:
    explicit Spinner(int size = 14, QWidget* parent = nullptr);

    bool isTurning() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void reconsider();

    QTimer* timer_;
    OnScreenWatch onScreen_;
    int angle_ = 0;
};

} // namespace wynfold::ui
