// The guide's save page: the setup's name, what blocks a save, the windows a save would take,
// the windows left out, the Desktop-preparation advice and the setups the user already has.
// The save itself is the navigation bar's "Save setup".
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Guide/GuidePage.h"

class QLineEdit;
class QVBoxLayout;

namespace wynfold::ui {

class Button;
class DisclosureGroup;
class SetupWorkspaceView;
class PlainLabel;
class SymbolLabel;

class SavePage final : public GuidePage {
    Q_OBJECT

public:
    SavePage(WynfoldModel& model, QWidget* parent = nullptr);

    void sync(const WynfoldModel& model) override;

    PlainLabel& desktopLine() const { return *desktopLine_; }
    SetupWorkspaceView& preview() const { return *preview_; }
    PlainLabel& previewHint() const { return *previewHint_; }
    SymbolLabel& leftOutLine() const { return *leftOut_; }
    SymbolLabel& profileLine() const { return *profileLine_; }
    DisclosureGroup& preparation() const { return *preparation_; }

private:
    // The adopt buttons, in the order of the setups.
    std::vector<Button*> existingSetupButtons() const;
    void syncExistingSetups(const WynfoldModel& model);

    WynfoldModel& model_;
    QLineEdit* name_;
    Button* refresh_;
    QWidget* missingAccess_;
    PlainLabel* desktopLine_;
    SetupWorkspaceView* preview_;
    PlainLabel* previewHint_;
    SymbolLabel* leftOut_;
    SymbolLabel* profileLine_;
    DisclosureGroup* preparation_;
    QWidget* existing_;
    QVBoxLayout* existingRows_;
};

} // namespace wynfold::ui
