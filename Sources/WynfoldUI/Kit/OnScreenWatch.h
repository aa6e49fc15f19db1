// Whether a widget can be seen at all: shown, and its window not minimised. A minimised window
// keeps its widgets "visible" to Qt, and often stays the active window as well, so an animation
// that looks only at those keeps waking the app while nothing of it is on screen. The watch
// tells its owner when the owner is shown or hidden, when its window is minimised or brought
// back, and when the window is activated or deactivated, which Qt tells the window itself but
// none of the widgets inside it.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace wynfold::ui {

class OnScreenWatch final : public QObject {
    Q_OBJECT

public:
    // A member of `widget`, so that it is gone before the widget is torn down (a window's last
    // events then reach no half-destroyed owner); `changed` runs when the widget is shown or
    // hidden and when the window's minimised or active state turns.
    OnScreenWatch(QWidget& widget, std::function<void()> changed);

    // Shown and in a window that is not minimised.
    bool isOnScreen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Follows the window the widget is in now, each time it is shown: a widget built before its
    // page was placed has changed windows since.
    void followWindow();

    QWidget& widget_;
    std::function<void()> changed_;
    QPointer<QWidget> window_;
};

} // namespace wynfold::ui
