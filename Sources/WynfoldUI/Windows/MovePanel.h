// The card beside the window list that sends the chosen window to another Desktop: the window,
// the destination picker, "Move window", the lines that say why it cannot run, and "Cancel and
// return window" while a move or its undo runs (Escape reaches it through the window's "Cancel
// move" command).
#pragma once

#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Windows/MovePanelPlan.h"

#include <functional>

class QComboBox;

namespace wynfold::ui {

class ElidedLabel;
class Button;

class MovePanel final : public Card {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(std::optional<std::uint64_t>)> chooseDestination;
        std::function<void()> move;
        std::function<void()> reviewWindowAccess;
        std::function<void()> cancel;
    };

    MovePanel(Actions actions, QWidget* parent = nullptr);

    void present(const MovePanelPlan& plan);

    const MovePanelPlan& plan() const { return plan_; }
    std::string title() const;
    std::string subtitle() const;

private:
    Actions actions_;
    MovePanelPlan plan_;
    ElidedLabel* title_;
    ElidedLabel* subtitle_;
    QComboBox* destination_;
    Button* move_;
    QWidget* alreadyHere_;
    QWidget* divider_;
    QWidget* accessLine_;
    Button* access_;
    QWidget* unavailable_;
    Button* cancel_;
};

} // namespace wynfold::ui
