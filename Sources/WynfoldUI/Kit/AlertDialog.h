// The app's confirmation and alert: a window-modal dialog in the theme's colours with a symbol,
// a title that wraps instead of being cut, a message shown as plain text (outside text such as
// app names and paths is never read as markup or links), and the kit's buttons at its foot. It
// keeps the size of what it says, cannot be stretched or maximised, and its window title is
// short. Escape and closing the window choose the cancel action.
#pragma once

#include "WynfoldUI/Kit/Button.h"

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

class PlainLabel;

class AlertDialog final : public QDialog {
    Q_OBJECT

public:
    enum class Kind { warning, confirmation };

    struct Action {
        std::string title;
        Button::Role role = Button::Role::bordered;
        bool cancels = false; // chosen by Escape and by closing the window
    };

    struct Content {
        Kind kind = Kind::warning;
        // What the window manager's title bar shows, a few words; "Wynfold" when empty.
        std::string windowTitle;
        std::string title;
        std::string message;
        // In reading order; the last one stands at the trailing edge. Return presses the one
        // that does not cancel unless it destroys something, then the cancel action.
        std::vector<Action> actions;
    };

    AlertDialog(QWidget* window, Content content);

    // Shows `message` in place of the current one.
    void setMessage(std::string_view message);
    const PlainLabel& messageLabel() const { return *message_; }
    // The action's button by title; null when there is none.
    Button* button(std::string_view title) const;
    // The action the dialog was closed with; none before it closes.
    std::optional<std::string> chosen() const { return chosen_; }

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(const Action& action);
    // As tall as its texts at its fixed width.
    void fitHeight();

    Content content_;
    PlainLabel* title_;
    PlainLabel* message_;
    std::vector<Button*> buttons_;
    std::optional<std::string> chosen_;
};

} // namespace wynfold::ui
