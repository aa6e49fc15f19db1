// A tile of the setup switcher: a saved setup's name, its window and screen counts, up to four
// app icons, and a Restore button. A leaf view: it shows a plan and calls back.
#pragma once

#include "WynfoldUI/Home/SetupSwitcherPlan.h"
#include "WynfoldUI/Kit/Card.h"

#include <functional>
#include <vector>

namespace wynfold::ui {

class HomeAppIcon;
class Button;
class ElidedLabel;
class PlainLabel;

class HomeSetupShortcut final : public Card {
    Q_OBJECT

public:
    // `restore` gets the setup's id; the restore takes the setup as it is stored then.
    HomeSetupShortcut(std::function<void(const UUID&)> restore, QWidget* parent = nullptr);

    void present(const SetupShortcutPlan& plan);
    const SetupShortcutPlan& plan() const { return plan_; }
    std::vector<HomeAppIcon*> shownIcons() const;

private:
    std::function<void(const UUID&)> restoreAction_;
    SetupShortcutPlan plan_;
    ElidedLabel* name_;
    PlainLabel* details_;
    std::vector<HomeAppIcon*> icons_;
    PlainLabel* extra_;
    Button* restore_;
};

} // namespace wynfold::ui
