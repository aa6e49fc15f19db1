// Changing a saved setup other than by a fresh save or a delete: updating it from the current
// windows through a preview, undoing that update once, renaming it and choosing whether its
// restore opens closed apps. Every change writes the whole list through the catalog rules, file
// first and memory second.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Catalog/SetupCatalog.h"
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Text/CountedNoun.h"

#include <algorithm>
#include <set>

namespace wynfold {
namespace {

// Serves both places where an update finds its setup missing: requestSetupUpdate sets it as the
// last error, confirmSetupUpdate returns it to its caller.
constexpr const char* setupGone =
    "This setup is no longer available. Choose another setup to update.";

// Returns a copy, so a caller can keep the value after the library receives a new list. An unknown
// id gives nullopt.
std::optional<SavedSetup> setupWithID(const SetupList& setups, const UUID& id) {
    if (const auto* found = setups.find(id))
        return *found;
    return std::nullopt;
}

} // namespace

bool WynfoldModel::canSaveSetup() const {
    return !status_.isBusy() && picture_.hasAccessibility() && picture_.desktopBackendAvailable() &&
           setupsReadable_;
}

// Adds to canSaveSetup that no other dialog is up. confirmSetupUpdate cannot reuse this check,
// because the setup editor is open by then; it tests the remaining conditions itself.
bool WynfoldModel::canUpdateSetupFromMenu() const {
    return canSaveSetup() && !guide_.onboarding().isPresented() && !library_.setupEditor() &&
           !restoreState_.restoreReview() && !guide_.showPermissionHelp();
}

// The remembered composition can outlast its setup, so its id is looked up in the current list.
// The result is the setup as stored now, not the composition an undo would bring back.
std::optional<SavedSetup> WynfoldModel::setupUpdateToUndo() const {
    if (!library_.previousSetupComposition())
        return std::nullopt;
    return setupWithID(library_.setups(), library_.previousSetupComposition()->id);
}

// Returns true only when the editor request was set. A blocked moment gives false without a
// message, while a missing setup also sets the last error.
bool WynfoldModel::requestSetupUpdate(const UUID& setupID) {
    if (!canUpdateSetupFromMenu())
        return false;
    const auto setup = setupWithID(library_.setups(), setupID);
    if (!setup) {
        status_.setLastError(setupGone);
        return false;
    }
    library_.setSetupEditor(
        SetupEditorRequest{.mode = SetupEditorRequest::Mode::update, .setup = setup});
    return true;
}

void WynfoldModel::prepareSetupUpdate(const SetupEditorRequest& request) {
    // A sheet that was closed or replaced meanwhile gets nothing.
    if (!library_.setupEditor() || library_.setupEditor()->id != request.id)
        return;
    if (request.mode != SetupEditorRequest::Mode::update || !request.setup)
        return;
    // The preview compares against the setup as stored now, not the copy in the request.
    const auto stored = setupWithID(library_.setups(), request.setup->id);
    if (!stored)
        return;
    // All three are cleared before anything is read. If the check below then stops the
    // preparation, no capture from an earlier attempt is left for confirmSetupUpdate to accept.
    library_.setSetupUpdateError(std::nullopt);
    library_.setSetupUpdateCapture(std::nullopt);
    library_.setSetupUpdatePreview(std::optional<SetupUpdatePreview>());
    // The completeness check reads the picture and the engine's last inventory, so the refresh has
    // to come first.
    refresh(OnboardingPreview::keep);
    // One app in either list is enough to stop: windows that could not be read would otherwise
    // look as if they had been closed.
    const bool incomplete = !picture_.hasAccessibility() || !picture_.desktopBackendAvailable() ||
                            !engine_->lastDetailedInventory().available ||
                            !engine_->lastDetailedInventory().unavailableApps.empty() ||
                            !engine_->lastDetailedInventory().unverifiedCaptureApps.empty();
    if (incomplete) {
        library_.setSetupUpdateError(
            "Could not read all app windows. Check window access and try again.");
        return;
    }
    holdSetupUpdate(captureSetup(), *stored);
}

// The error is itself optional: nullopt means the confirmation was refused with no message to
// show, a string is text for the user.
Result<void, std::optional<std::string>>
WynfoldModel::confirmSetupUpdate(const SetupEditorRequest& request) {
    const auto nothingToTell = failure(std::optional<std::string>());
    if (!library_.setupEditor() || library_.setupEditor()->id != request.id)
        return nothingToTell;
    if (request.mode != SetupEditorRequest::Mode::update)
        return nothingToTell;
    // Checked again because any of these can have changed while the editor was open.
    if (status_.isBusy() || guide_.onboarding().isPresented() || restoreState_.restoreReview() ||
        guide_.showPermissionHelp())
        return nothingToTell;
    // Looked up afresh, so the save below uses the name stored now, even if it differs from the
    // one in the request's copy.
    const auto stored = request.setup ? setupWithID(library_.setups(), request.setup->id)
                                      : std::optional<SavedSetup>();
    if (!stored)
        return failure(std::optional<std::string>(setupGone));
    // The editor already shows why there is nothing to confirm.
    if (!library_.setupUpdateCapture() || library_.setupUpdateError())
        return nothingToTell;
    // A copy taken before saving, so what is passed on cannot change if the library's capture does
    // during the save.
    const auto expected = library_.setupUpdateCapture();
    const auto saved = saveSetup(stored->name, stored->id, std::nullopt, expected);
    if (!saved)
        return failure(std::optional<std::string>(saved.error()));
    // Reached only after a successful save, so a failed one leaves the earlier restore result
    // standing.
    restoreState_.setRestoreResult(std::nullopt);
    library_.setMenuBarNotice(
        "Updated " + saved->name + " · " +
        counted(static_cast<std::int64_t>(saved->assignments.size()), "window", "windows"));
    return {};
}

// Needs no window access, unlike an update, because it only puts saved data back. A blocked moment
// returns false silently; a failed attempt also sets the last error.
bool WynfoldModel::undoSetupUpdate() {
    if (!setupsReadable_ || status_.isBusy() || library_.setupEditor() ||
        restoreState_.restoreReview() || !library_.previousSetupComposition())
        return false;
    auto restoring =
        SetupCatalog::restoringComposition(*library_.previousSetupComposition(), library_.setups());
    // The write runs only if the catalog produced a list. On failure neither the list in memory
    // nor the remembered composition has been touched, so the undo can be tried again.
    if (!restoring || !persistSetups(*restoring)) {
        status_.setLastError(
            "Could not undo the setup update. The saved setup is unchanged. Try again.");
        return false;
    }
    // Taken now because the remembered composition is cleared below, while the status text still
    // needs the id.
    const auto setupID = library_.previousSetupComposition()->id;
    library_.setSetups(std::move(restoring).value());
    // An update can be undone once.
    library_.setPreviousSetupComposition(std::nullopt);
    // The saved composition has just changed, so the tracker is reset before the changes are
    // worked out again.
    resetSetupChangeTracker();
    refreshSetupChanges();
    restoreState_.setRestoreResult(std::nullopt);
    status_.setLastError(std::nullopt);
    // Dereferenced without a check: this relies on restoringComposition returning a list that
    // still holds the setup with this id.
    const auto status = "Update undone for " + setupWithID(library_.setups(), setupID)->name + ".";
    status_.setLastStatus(status);
    library_.setMenuBarNotice(status);
    add(status, "The previous saved composition is back. Your current windows stay in place.",
        true);
    return true;
}

// A name refused by the catalog rules returns the catalog's own description, and a failed write
// returns a fixed text. In both cases the list in memory keeps the old name.
Result<void, std::string> WynfoldModel::renameSetup(const UUID& setupID, const std::string& name) {
    if (status_.isBusy() || !setupsReadable_)
        return failure(std::string("Your setups cannot be changed right now. Try again when the "
                                   "current operation finishes."));
    auto renaming = SetupCatalog::renaming(setupID, name, library_.setups());
    if (!renaming)
        return failure(std::string(description(renaming.error())));
    if (!persistSetups(*renaming))
        return failure(std::string(
            "Could not save the name. Check disk space and folder access, then try again."));
    library_.setSetups(std::move(renaming).value());
    status_.setLastError(std::nullopt);
    status_.setLastStatus("Setup renamed.");
    return {};
}

// Returns nothing, so the last error is the only report. A refusal by the catalog and a failed
// write give the same message, and a blocked moment gives none.
void WynfoldModel::setAppOpeningPolicy(AppOpeningPolicy policy, const UUID& setupID) {
    if (!setupsReadable_ || status_.isBusy())
        return;
    auto changed = SetupCatalog::settingAppOpeningPolicy(policy, setupID, library_.setups());
    if (!changed || !persistSetups(*changed)) {
        status_.setLastError(
            "Could not save this setup’s restore preference. Your previous choice is "
            "unchanged. Try again.");
        return;
    }
    library_.setSetups(std::move(changed).value());
    status_.setLastError(std::nullopt);
}

// Builds the plan from the current picture without moving anything. Saved windows are identified
// by their saved numbers; the live half of each match is not used here.
DesktopRestorePlan WynfoldModel::desktopPlan(const SavedSetup& setup) const {
    std::set<std::uint32_t> matched;
    for (const auto& [saved, live] : picture_.windowMatches(setup).matches)
        matched.insert(saved);
    std::vector<DesktopInventory> screens;
    for (const auto& display : picture_.displays())
        screens.push_back(display.inventory());
    const auto connected = picture_.connectedScreens();
    // Uses the same connected screens as the mapping below, so both describe one arrangement.
    // Without a remembered layout the plan gets an empty list of destinations.
    const auto remembered = ScreenMatching::rememberedLayout(setup, connected);
    return DesktopRestorePlan(
        setup.assignments, matched, screens, ScreenMatching::mapping(setup, connected),
        remembered ? remembered->destinations : std::vector<SavedDesktopDestination>{});
}

} // namespace wynfold
