// The keyboard focus ring: a ring in the Kit's focus colour a gap outside the focused control's
// own edge, shown once the keyboard has moved the focus in a window and gone again at the next
// pointer press there, as desktop toolkits do. One `FocusRings` keeps it for the whole
// application; a control only says what shape its edge has, or that it shows its focus itself.
// The ring is drawn over the control's window, so that a scroll view whose edge the control
// touches never cuts it; it is cut only where the control itself is scrolled out of view.
#pragma once

#include <QColor>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QRectF>
#include <QSize>

class QStyleOptionViewItem;
class QWidget;

namespace wynfold::ui {

namespace focusRing {
inline constexpr double width = 2;
inline constexpr double gap = 2;
// How far the ring reaches outside the control.
inline constexpr int reach = 4;
} // namespace focusRing

// The widget has the focus and the keyboard moved it there in this window.
bool hasKeyboardFocus(const QWidget& widget);
// The row of a list that draws its own ring has the focus the keyboard moved there.
bool hasKeyboardFocus(const QStyleOptionViewItem& row);

// A rounded ring of `width` along `rect`, leaving the painter's pen and brush changed.
void paintFocusRing(QPainter& painter, const QColor& color, const QRectF& rect, double radius,
                    double width = focusRing::width);

// The corner radius of `control`'s edge, which its ring follows a gap outside (6 unless set).
void setFocusRingRadius(QWidget& control, double radius);
double focusRingRadius(const QWidget& control);

// Room between `control`'s edge and its ring's gap, across and down, where the control draws to
// its very edge (a link's letters): none unless set.
void setFocusRingPadding(QWidget& control, QSize padding);
// How far `control`'s ring reaches outside it, across and down: its padding, the gap and the
// ring.
QSize focusRingReach(const QWidget& control);

// Whether `control` shows its focus itself (a text field's edge, the row of a list): no ring
// around it. Text fields, text editors, item views and the menu bar (its open title) do.
bool showsOwnFocus(const QWidget& control);

class FocusRingWidget;

// Follows the focus of every window of the application: while the keyboard moved it, a ring
// stands around the focus widget and its scroll areas bring it into view; a pointer press in the
// window takes the ring away until the keyboard moves the focus again.
class FocusRings final : public QObject {
    Q_OBJECT

public:
    explicit FocusRings(QObject* parent = nullptr);
    ~FocusRings() override;

    // The control the ring stands around now, if any.
    QWidget* ringedControl() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);

    QPointer<FocusRingWidget> ring_;
};

} // namespace wynfold::ui
