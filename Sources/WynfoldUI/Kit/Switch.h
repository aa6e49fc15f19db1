// An on/off switch: a rounded track, accent-coloured while on, with a round knob.
#pragma once

#include <QAbstractButton>

namespace wynfold::ui {

class Switch final : public QAbstractButton {
    Q_OBJECT

public:
    explicit Switch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {36, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wynfold::ui
