// The guide's result page: what was saved, the first-restore card with its test restore (and
// its progress and Stop while it runs), and the saved windows. When the guide's setup is gone
// it says so, and the navigation bar offers Back.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Guide/GuidePage.h"

namespace wynfold::ui {

class DisclosureGroup;
class SetupWorkspaceView;
class PlainLabel;
class Button;
class Spinner;
class SymbolLabel;

class ResultPage final : public GuidePage {
    Q_OBJECT

public:
    ResultPage(WynfoldModel& model, QWidget* parent = nullptr);

    void sync(const WynfoldModel& model) override;

    PlainLabel& missingSetup() const { return *missing_; }
    SymbolLabel& confirmation() const { return *confirmation_; }
    Button& stopButton() const { return *stop_; }
    SetupWorkspaceView& workspace() const { return *workspace_; }

private:
    WynfoldModel& model_;
    PlainLabel* missing_;
    QWidget* saved_;
    SymbolLabel* confirmation_;
    Spinner* spinner_;
    PlainLabel* title_;
    Button* stop_;
    PlainLabel* detail_;
    Button* restore_;
    DisclosureGroup* windows_;
    SetupWorkspaceView* workspace_;
};

} // namespace wynfold::ui
