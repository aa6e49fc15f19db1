// The Windows page: the connected screens with their Desktops, every window of other apps
// grouped by app and narrowed by the search, and the move panel that sends the chosen window to
// another Desktop. It keeps nothing of its own: the search, the chosen window and the
// destination live in the model.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Windows/MovePanelPlan.h"
#include "WynfoldUI/Windows/WindowListPlan.h"

#include <QWidget>
#include <vector>

class QHBoxLayout;

namespace wynfold::ui {

class DisplayCard;
class ModelSync;
class MovePanel;
class PlainLabel;
class WindowList;

class WindowsPage final : public QWidget {
    Q_OBJECT

public:
    explicit WindowsPage(WynfoldModel& model, QWidget* parent = nullptr);

    // Shows the model's state now; does nothing while the page is hidden, and runs again when
    // it shows.
    void sync(const WynfoldModel& model);

    const PlainLabel& screensLine() const { return *screensLine_; }
    std::vector<DisplayCard*> cards() const { return cards_; }
    WindowList& list() const { return *list_; }
    MovePanel& panel() const { return *panel_; }

private:
    void presentCards(const std::vector<DisplayCardPlan>& cards);
    void choose(std::uint32_t windowID);

    WynfoldModel& model_;
    PlainLabel* screensLine_;
    QHBoxLayout* cardsRow_;
    std::vector<DisplayCard*> cards_;
    WindowList* list_;
    MovePanel* panel_;
};

} // namespace wynfold::ui
