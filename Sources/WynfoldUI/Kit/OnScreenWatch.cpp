#include "WynfoldUI/Kit/OnScreenWatch.h"

#include <QEvent>
#include <QWidget>

namespace wynfold::ui {

OnScreenWatch::OnScreenWatch(QWidget& widget, std::function<void()> changed)
    : widget_(widget)
    , changed_(std::move(changed)) {
    widget_.installEventFilter(this);
    followWindow();
}

bool OnScreenWatch::isOnScreen() const {
    return widget_.isVisible() && !widget_.window()->isMinimized();
}

void OnScreenWatch::followWindow() {
    auto* window = widget_.window();
    if (window == window_)
        return;
    // A widget built without a parent is its own window until it is placed: it keeps the filter
    // that hears its shows and hides.
    if (window_ && window_ != &widget_)
        window_->removeEventFilter(this);
    window_ = window;
    window->installEventFilter(this);
}

bool OnScreenWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &widget_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        if (event->type() == QEvent::Show)
            followWindow();
        changed_();
    } else if (watched == window_ && (event->type() == QEvent::WindowStateChange ||
                                      event->type() == QEvent::ActivationChange))
        changed_();
    return QObject::eventFilter(watched, event);
}

} // namespace wynfold::ui
