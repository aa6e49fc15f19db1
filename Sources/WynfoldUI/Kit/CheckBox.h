// The app's checkbox: a rounded box whose edge stands out in both appearances, filled with the
// accent colour and a check mark while on, and its label beside it. The whole row toggles.
#pragma once

#include <QAbstractButton>
#include <string_view>

class QPainter;

namespace wynfold::ui {

struct WynfoldTheme;

class CheckBox final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int boxSize = 16;

    explicit CheckBox(std::string_view title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
};

// What the box shows: its mark, whether it can be used, and the focus ring.
struct CheckBoxState {
    bool checked = false;
    bool enabled = true;
};

// Draws the box alone in `box`, for the checkbox and for the style's indicators.
void paintCheckBox(QPainter& painter, const QRectF& box, const CheckBoxState& state,
                   const WynfoldTheme& theme);

} // namespace wynfold::ui
