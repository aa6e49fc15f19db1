#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QEvent>

namespace wynfold::ui {
namespace {

constexpr const char* textRoleProperty = "wynfoldTextRole";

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

void useTextRole(QWidget* widget, TextRole role) {
    // One follower per widget, which reads the role the widget holds now.
    const bool following = widget->property(textRoleProperty).isValid();
    widget->setProperty(textRoleProperty, static_cast<int>(role));
    // A label inside a button would draw in the button's text colour otherwise: children take
    // their parent's roles.
    widget->setForegroundRole(QPalette::WindowText);
    const auto apply = [widget](const WynfoldTheme& theme) {
        const auto held = static_cast<TextRole>(widget->property(textRoleProperty).toInt());
        setColor(widget, QPalette::WindowText, theme.text(held));
    };
    if (following)
        apply(WynfoldTheme::of(widget->palette()));
    else
        followTheme(widget, apply);
}

void useSecondaryText(QWidget* widget) {
    useTextRole(widget, TextRole::secondary);
}

void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    auto palette = widget->palette();
    if (palette.color(role) == color && palette.isBrushSet(QPalette::Active, role))
        return;
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace wynfold::ui
