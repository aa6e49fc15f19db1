// Changing a saved setup other than by a fresh save or a delete: updating it from the current
// windows through a preview, undoing that update once, renaming it and choosing whether its
// restore opens closed apps. Every change writes the whole list through the catalog rules, store
// first and memory second.
#include "Wynfold/Model/SetupLibrary.h"
#include "Wynfold/Model/WorkStatus.h"
#include "WynfoldCore/Catalog/SetupCatalog.h"

namespace wynfold {
namespace {

constexpr const char* setupGone =
    "This setup is no longer available. Choose another setup to update.";

// What follows the sentence of a change that was not saved: `advice`, or the data folder's
// refusal when it refused the write.
std::string adviceAfter(const Result<void, PersistenceError>& written, std::string_view advice) {
    return " " + (written ? std::string(advice) : written.error().adviceOrRefusal(advice));
}

} // namespace

bool SetupLibrary::requestSetupUpdate(const UUID& setupID) {
    if (!canUpdateSetupFromMenu())
        return false;
    const auto setup = setupWithID(setupID);
    if (!setup) {
        status_.alert(setupGone);
        return false;
    }
    openSetupEditor(SetupEditorRequest{.mode = SetupEditorRequest::Mode::update, .setup = setup});
    return true;
}

void SetupLibrary::prepareSetupUpdate(const SetupEditorRequest& request) {
    // A sheet that was closed or replaced meanwhile gets nothing.
    if (!setupEditor() || setupEditor()->id != request.id)
        return;
    if (request.mode != SetupEditorRequest::Mode::update || !request.setup)
        return;
    // The preview compares against the setup as stored now, not the copy in the request.
    const auto stored = setupWithID(request.setup->id);
    if (!stored)
        return;
    setSetupUpdateError(std::nullopt);
    setSetupUpdateCapture(std::nullopt);
    setSetupUpdatePreview(std::nullopt);
    if (!host_.readWindows().isComplete()) {
        setSetupUpdateError("Could not read all app windows. Check window access and try again.");
        return;
    }
    holdSetupUpdate(host_.capture(), *stored);
}

void SetupLibrary::holdSetupUpdate(const SetupCapture& capture, const SavedSetup& setup) {
    setSetupUpdateCapture(capture);
    setSetupUpdatePreview(SetupUpdatePreview::make(setup, capture, nameOrder_));
    if (capture.assignments.empty())
        setSetupUpdateError("Open an app window before updating this setup.");
    else
        setSetupUpdateError(std::nullopt);
}

Result<void, std::optional<std::string>>
SetupLibrary::confirmSetupUpdate(const SetupEditorRequest& request) {
    const auto nothingToTell = failure(std::optional<std::string>());
    if (!setupEditor() || setupEditor()->id != request.id)
        return nothingToTell;
    if (request.mode != SetupEditorRequest::Mode::update)
        return nothingToTell;
    if (surroundings().blocksUpdateConfirmation())
        return nothingToTell;
    const auto stored = request.setup ? setupWithID(request.setup->id) : std::nullopt;
    if (!stored)
        return failure(std::optional<std::string>(setupGone));
    // The editor already shows why there is nothing to confirm.
    if (!setupUpdateCapture() || setupUpdateError())
        return nothingToTell;
    const auto expected = setupUpdateCapture();
    const auto saved = saveSetup(stored->name, stored->id, std::nullopt, expected);
    if (!saved)
        return failure(std::optional<std::string>(saved.error()));
    host_.setupUpdateSavedOrUndone();
    // The plural stands for every count, one window included.
    setMenuBarNotice("Updated " + saved->name + " · " + std::to_string(saved->assignments.size()) +
                     " windows");
    return {};
}

bool SetupLibrary::undoSetupUpdate() {
    if (!setupsReadable() || surroundings().blocksUpdateUndo() || !previousSetupComposition())
        return false;
    auto restoring = SetupCatalog::restoringComposition(*previousSetupComposition(), setups());
    const auto written =
        restoring ? persistSetups(std::move(restoring).value()) : Result<void, PersistenceError>();
    if (!restoring || !written) {
        status_.alert("Could not undo the setup update. The saved setup is unchanged." +
                      adviceAfter(written, "Try again."));
        return false;
    }
    const auto setupID = previousSetupComposition()->id;
    // An update can be undone once.
    setPreviousSetupComposition(std::nullopt);
    restartChangeTracking();
    refreshSetupChanges();
    host_.setupUpdateSavedOrUndone();
    status_.dismissAlert();
    const auto status = "Update undone for " + setupWithID(setupID)->name + ".";
    status_.say(status);
    setMenuBarNotice(status);
    status_.add(status,
                "The previous saved composition is back. Your current windows stay in place.",
                true);
    return true;
}

Result<void, std::string> SetupLibrary::renameSetup(const UUID& setupID, const std::string& name) {
    if (status_.isBusy() || !setupsReadable())
        return failure(std::string("Your setups cannot be changed right now. Try again when the "
                                   "current operation finishes."));
    auto renaming = SetupCatalog::renaming(setupID, name, setups());
    if (!renaming)
        return failure(std::string(description(renaming.error())));
    if (const auto written = persistSetups(std::move(renaming).value()); !written)
        return failure("Could not save the name." +
                       adviceAfter(written, "Check disk space and folder access, then try again."));
    status_.dismissAlert();
    status_.say("Setup renamed.");
    return {};
}

void SetupLibrary::setAppOpeningPolicy(AppOpeningPolicy policy, const UUID& setupID) {
    if (!setupsReadable() || status_.isBusy())
        return;
    auto changed = SetupCatalog::settingAppOpeningPolicy(policy, setupID, setups());
    const auto written =
        changed ? persistSetups(std::move(changed).value()) : Result<void, PersistenceError>();
    if (!changed || !written) {
        status_.alert("Could not save this setup’s restore preference. Your previous choice is "
                      "unchanged." +
                      adviceAfter(written, "Try again."));
        return;
    }
    status_.dismissAlert();
}

} // namespace wynfold
