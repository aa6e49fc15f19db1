// The sheet that saves the current windows as a new setup, renames a setup, or updates one from
// the current windows after a preview of what changes. One save path serves the three; a failed
// save shows the model's sentence in the sheet (and only there) and keeps the sheet open.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Comparison/SetupUpdatePreview.h"
#include "WynfoldCore/Setups/SetupEditorRequest.h"
#include "WynfoldUI/Parts/Sheets.h"
#include "WynfoldUI/Setups/SetupEditorPlan.h"

#include <optional>
#include <string>

class QLineEdit;

namespace wynfold::ui {

class Button;
class ModelSync;
class PlainLabel;
class SetupUpdatePreviewView;

class SetupEditor final : public Sheet {
    Q_OBJECT

public:
    static constexpr int width = 500;

    SetupEditor(QWidget* window, WynfoldModel& model, SetupEditorRequest request);

    const SetupEditorRequest& request() const { return request_; }
    const SetupEditorPlan& plan() const { return plan_; }
    // Shows the model's state now.
    void sync(const WynfoldModel& model);
    ModelSync& binding() const { return *binding_; }

    SetupUpdatePreviewView* preview() const { return preview_; }

    // The one save path: the primary button and Return in the name field.
    void save();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildContent();
    void showPreview(const std::optional<SetupUpdatePreview>& preview);
    void fitHeight();

    WynfoldModel& model_;
    SetupEditorRequest request_;
    std::string name_;
    std::optional<std::string> error_;
    SetupEditorPlan plan_;
    bool prepared_ = false;

    PlainLabel* title_ = nullptr;
    PlainLabel* description_ = nullptr;
    QWidget* reading_ = nullptr;
    QWidget* previewSlot_ = nullptr;
    SetupUpdatePreviewView* preview_ = nullptr;
    std::optional<SetupUpdatePreview> shownPreview_;
    PlainLabel* updateError_ = nullptr;
    Button* tryAgain_ = nullptr;
    QWidget* nameSection_ = nullptr;
    QWidget* profileNotice_ = nullptr;
    PlainLabel* profileNoticeText_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QWidget* screens_ = nullptr;
    PlainLabel* screensText_ = nullptr;
    QWidget* errorRow_ = nullptr;
    PlainLabel* errorText_ = nullptr;
    Button* cancel_ = nullptr;
    Button* primary_ = nullptr;
    ModelSync* binding_ = nullptr;
};

} // namespace wynfold::ui
