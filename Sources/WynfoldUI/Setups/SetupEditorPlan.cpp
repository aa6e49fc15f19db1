/*
 * Decides what the editor shows and which operation a save runs, from plain values and without
 * touching widgets or the model. The editor calls setupEditorPlan() on each sync and
 * saveOperation() at the moment of saving.
 */
#include "WynfoldUI/Setups/SetupEditorPlan.h"

#include "WynfoldCore/Recovery/RecoverySentences.h"
#include "WynfoldCore/Text/Trimming.h"

namespace wynfold::ui {

using Mode = SetupEditorRequest::Mode;

std::string initialName(const SetupEditorRequest& request) {
    return request.setup ? request.setup->name : std::string();
}

SetupEditorPlan setupEditorPlan(const SetupEditorRequest& request, const SetupEditorInput& input) {
    SetupEditorPlan plan{.title = request.title(), .error = input.error};
    switch (request.mode) {
    case Mode::create:
        plan.description = "Remember each open window’s screen, Desktop, position, and size.";
        plan.showsName = true;
        plan.screens = std::to_string(input.screenCount) + " screens · " +
                       std::to_string(input.desktopCount) + " Desktops connected";
        plan.primaryTitle = "Save setup";
        break;
    case Mode::rename:
        plan.showsName = true;
        plan.primaryTitle = "Save name";
        break;
    case Mode::update:
        plan.description =
            "Save the current window layout to this setup. Review what will change below.";
        plan.showsPreview = input.hasUpdatePreview;
        // Reading, preview and error follow from what is held: with neither preview nor error, the
        // update still counts as being read.
        plan.showsReading = !input.hasUpdatePreview && !input.updateError;
        plan.updateError = input.updateError;
        plan.primaryTitle = "Update setup";
        break;
    }
    // A rename stores no windows, so it has no profiles to warn about.
    if (request.mode != Mode::rename)
        plan.profileNotice = recoverySentences::profilesLeftOutOfSave(
            input.unreadableProfileApps, input.unidentifiedProfileApps);
    // The name counts for an update too, though its field is hidden: a request without a setup
    // starts with an empty name, so its button stays disabled. An update also needs a capture and
    // no error.
    plan.primaryEnabled =
        !isBlank(input.name) && !input.isBusy &&
        !(request.mode == Mode::update && (!input.hasUpdateCapture || input.updateError));
    return plan;
}

// Busy and blank are checked before the mode, so they stop all three operations.
SaveOperation saveOperation(const SetupEditorRequest& request, std::string_view name, bool isBusy) {
    if (isBusy || isBlank(name))
        return SaveOperation::none;
    switch (request.mode) {
    case Mode::update:
        return SaveOperation::update;
    case Mode::rename:
        // Saving a new setup here would leave the user with a copy instead of a new name.
        return request.setup ? SaveOperation::rename : SaveOperation::setupUnavailable;
    case Mode::create:
        break;
    }
    return SaveOperation::create;
}

std::string saveFailure(const std::optional<std::string>& refusal) {
    // An empty refusal counts as none, or the error row would show without text.
    if (refusal && !refusal->empty())
        return *refusal;
    return "Could not save your changes. Try again.";
}

std::string setupEditorWindowTitle(const SetupEditorRequest& request) {
    return request.mode == SetupEditorRequest::Mode::update ? "Update setup" : request.title();
}

} // namespace wynfold::ui
