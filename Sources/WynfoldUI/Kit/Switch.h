// An on/off switch: a rounded track, accent-coloured while on and a solid grey while off, with a
// round knob; both states stand out in either appearance.
#pragma once

#include <QAbstractButton>

namespace wynfold::ui {

class Switch final : public QAbstractButton {
    Q_OBJECT

public:
    explicit Switch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {40, 24}; } // a 36 × 20 track and its focus ring

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wynfold::ui
