#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QEvent>

namespace wynfold::ui {
namespace {

class ThemeFollower final : public QObject {
public:
    ThemeFollower(QWidget* widget, std::function<void(const WynfoldTheme&)> apply)
        : QObject(widget)
        , widget_(widget)
        , apply_(std::move(apply)) {
        widget->installEventFilter(this);
        run();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange)
            run();
        return false;
    }

private:
    void run() {
        // Setting a colour in `apply_` changes the palette again.
        if (running_)
            return;
        running_ = true;
        apply_(WynfoldTheme::of(widget_->palette()));
        running_ = false;
    }

    QWidget* widget_;
    std::function<void(const WynfoldTheme&)> apply_;
    bool running_ = false;
};

} // namespace

void followTheme(QWidget* widget, std::function<void(const WynfoldTheme&)> apply) {
    new ThemeFollower(widget, std::move(apply));
}

void useSecondaryText(QWidget* widget) {
    followTheme(widget, [widget](const WynfoldTheme& theme) {
        setColor(widget, QPalette::WindowText, theme.secondary);
    });
}

void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    auto palette = widget->palette();
    if (palette.color(role) == color && palette.isBrushSet(QPalette::Active, role))
        return;
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace wynfold::ui
