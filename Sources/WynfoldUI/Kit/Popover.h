// The kit's popover: a card that floats under what opened it, with the cards' rounded corners
// and an arrow that points at its anchor, in the menus' colours with their edge (cut to its shape
// where no compositor makes a translucent window see-through). Any click outside closes it.
#pragma once

#include <QFrame>

class QVBoxLayout;

namespace wynfold::ui {

class Popover : public QFrame {
    Q_OBJECT

public:
    static constexpr double radius = 14;
    static constexpr int arrowHeight = 8;
    static constexpr int arrowWidth = 18;

    // A popover of `anchor`, which it closes with; `padding` around its content.
    Popover(QWidget& anchor, int padding);

    QVBoxLayout* content() const { return content_; }
    // Shows it under its anchor (over it where the screen has no room below), inside `bounds`
    // (global coordinates) where it fits, its arrow on the anchor's centre.
    void showBeside(const QRect& bounds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The card and its arrow within `area`, in the popover's own coordinates.
    QPainterPath shape(const QRectF& area) const;

    QWidget& anchor_;
    QVBoxLayout* content_;
    int padding_;
    bool below_ = true;
    int arrowCentre_ = 0;
};

} // namespace wynfold::ui
