// One saved setup on the Setups page: its name, counts and Active badge, Restore and the options
// menu, the prompt to review an update, how its windows match the open ones and when it was
// saved, the notes about closed apps, Desktops to create and window sizes, and its saved
// workspace behind "Apps & destinations". It shows a `SetupCardPlan` and reports commands
// through its actions.
#pragma once

#include "Wynfold/Restore/ReviewOptions.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Setups/SetupCardPlan.h"

#include <QAbstractButton>
#include <functional>

class QActionGroup;
class QMenu;

namespace wynfold::ui {

class ElidedLabel;
class Button;
class PlainLabel;
class SetupDetailsToggle;
class SetupWorkspaceView;

class SetupCard final : public Card {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const UUID&, ReviewOptions)> restore;
        std::function<void(AppOpeningPolicy, const UUID&)> setAppOpeningPolicy;
        std::function<void(const UUID&)> rename;
        std::function<void(const UUID&)> update; // the menu entry and the update prompt
        std::function<void(const UUID&)> remove; // asks the page to confirm
    };

    explicit SetupCard(Actions actions, QWidget* parent = nullptr);

    // `setup` and `connectedScreens` feed the saved workspace while it is shown.
    void present(const SetupCardPlan& plan, const SavedSetup& setup,
                 const std::vector<SavedScreen>& connectedScreens);
    const SetupCardPlan& plan() const { return plan_; }

    QAbstractButton& optionsButton() const { return *options_; }
    QMenu& optionsMenu() const { return *menu_; }
    QAction& deleteAction() const { return *delete_; }
    QActionGroup& appOpening() const { return *appOpening_; }
    const QWidget& nameLabel() const;
    const PlainLabel& counts() const { return *counts_; }
    const PlainLabel& matches() const { return *matches_; }
    const PlainLabel& savedAt() const { return *savedAt_; }
    const PlainLabel& appOpeningNote() const { return *appOpeningNote_; }
    const PlainLabel& desktopNote() const { return *desktopNote_; }
    SetupDetailsToggle& details() const { return *details_; }
    // The saved workspace while the details are expanded.
    SetupWorkspaceView* workspace() const { return workspace_; }

private:
    QWidget* buildHeader();
    QWidget* buildMatchRow();
    void buildMenu();
    void showWorkspace();

    Actions actions_;
    SetupCardPlan plan_;
    SavedSetup setup_;
    std::vector<SavedScreen> connectedScreens_;
    ElidedLabel* name_ = nullptr;
    QWidget* badge_ = nullptr;
    PlainLabel* counts_ = nullptr;
    Button* restore_ = nullptr;
    QAbstractButton* options_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* restoreOptions_ = nullptr;
    QActionGroup* appOpening_ = nullptr;
    QAction* rename_ = nullptr;
    QAction* update_ = nullptr;
    QAction* delete_ = nullptr;
    Button* updatePrompt_ = nullptr;
    QWidget* matchDot_ = nullptr;
    PlainLabel* matches_ = nullptr;
    PlainLabel* savedAt_ = nullptr;
    PlainLabel* appOpeningNote_ = nullptr;
    QWidget* desktopNoteRow_ = nullptr;
    PlainLabel* desktopNote_ = nullptr;
    PlainLabel* sizeNote_ = nullptr;
    PlainLabel* profileNote_ = nullptr;
    SetupDetailsToggle* details_ = nullptr;
    SetupWorkspaceView* workspace_ = nullptr;
};

} // namespace wynfold::ui
