// Changing a saved setup other than by a fresh save or a delete: updating it from the current
// windows through a preview, undoing that update once, renaming it and choosing whether its
// restore opens closed apps. Every change writes the whole list through the catalog rules, file
// first and memory second.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Catalog/SetupCatalog.h"
#include "WynfoldCore/Matching/ScreenMatching.h"

#include <algorithm>
#include <set>

namespace wynfold {
namespace {

constexpr const char* setupGone =
    "This setup is no longer available. Choose another setup to update.";

std::optional<SavedSetup> setupWithID(const std::vector<SavedSetup>& setups, const UUID& id) {
    const auto found = std::ranges::find(setups, id, &SavedSetup::id);
    if (found == setups.end())
        return std::nullopt;
    return *found;
}

} // namespace

bool WynfoldModel::canSaveSetup() const {
    return !isBusy_ && hasAccessibility_ && desktopBackendAvailable_ && setupsReadable_;
}

bool WynfoldModel::canUpdateSetupFromMenu() const {
    return canSaveSetup() && !onboarding_.isPresented() && !setupEditor_ && !restoreReview_ &&
           !showPermissionHelp_;
}

std::optional<SavedSetup> WynfoldModel::setupUpdateToUndo() const {
    if (!previousSetupComposition_)
        return std::nullopt;
    return setupWithID(setups_, previousSetupComposition_->id);
}

bool WynfoldModel::requestSetupUpdate(const UUID& setupID) {
    if (!canUpdateSetupFromMenu())
        return false;
    const auto setup = setupWithID(setups_, setupID);
    if (!setup) {
        setLastError(setupGone);
        return false;
    }
    setSetupEditor(SetupEditorRequest{.mode = SetupEditorRequest::Mode::update, .setup = setup});
    return true;
}

void WynfoldModel::prepareSetupUpdate(const SetupEditorRequest& request) {
    // A sheet that was closed or replaced meanwhile gets nothing.
    if (!setupEditor_ || setupEditor_->id != request.id)
        return;
    if (request.mode != SetupEditorRequest::Mode::update || !request.setup)
        return;
    // The preview compares against the setup as stored now, not the copy in the request.
    const auto stored = setupWithID(setups_, request.setup->id);
    if (!stored)
        return;
    setSetupUpdateError(std::nullopt);
    setSetupUpdateCapture(std::nullopt);
    setSetupUpdatePreview(std::optional<SetupUpdatePreview>());
    refresh(OnboardingPreview::keep);
    const bool incomplete = !hasAccessibility_ || !desktopBackendAvailable_ ||
                            !engine_->lastDetailedInventory().available ||
                            !engine_->lastDetailedInventory().unavailableApps.empty() ||
                            !engine_->lastDetailedInventory().unverifiedCaptureApps.empty();
    if (incomplete) {
        setSetupUpdateError("Could not read all app windows. Check window access and try again.");
        return;
    }
    setSetupUpdatePreview(captureSetup(), *stored);
}

bool WynfoldModel::confirmSetupUpdate(const SetupEditorRequest& request) {
    if (!setupEditor_ || setupEditor_->id != request.id)
        return false;
    if (request.mode != SetupEditorRequest::Mode::update)
        return false;
    if (isBusy_ || onboarding_.isPresented() || restoreReview_ || showPermissionHelp_)
        return false;
    const auto stored =
        request.setup ? setupWithID(setups_, request.setup->id) : std::optional<SavedSetup>();
    if (!stored) {
        setLastError(setupGone);
        return false;
    }
    // The editor already shows why there is nothing to confirm.
    if (!setupUpdateCapture_ || setupUpdateError_)
        return false;
    const auto expected = setupUpdateCapture_;
    const auto saved = saveSetup(stored->name, stored->id, std::nullopt, expected);
    if (!saved)
        return false;
    setRestoreResult(std::nullopt);
    // The count always takes "windows": the notice is a compact figure, not a sentence.
    setMenuBarNotice("Updated " + saved->name + " · " + std::to_string(saved->assignments.size()) +
                     " windows");
    return true;
}

bool WynfoldModel::undoSetupUpdate() {
    if (!setupsReadable_ || isBusy_ || setupEditor_ || restoreReview_ || !previousSetupComposition_)
        return false;
    auto restoring = SetupCatalog::restoringComposition(*previousSetupComposition_, setups_);
    if (!restoring || !persistSetups(*restoring)) {
        setLastError("Could not undo the setup update. The saved setup is unchanged. Try again.");
        return false;
    }
    const auto setupID = previousSetupComposition_->id;
    setSetups(std::move(restoring).value());
    // An update can be undone once.
    setPreviousSetupComposition(std::nullopt);
    resetSetupChangeTracker();
    refreshSetupChanges();
    setRestoreResult(std::nullopt);
    setLastError(std::nullopt);
    const auto status = "Update undone for " + setupWithID(setups_, setupID)->name + ".";
    setLastStatus(status);
    setMenuBarNotice(status);
    add(status, "The previous saved composition is back. Your current windows stay in place.",
        true);
    return true;
}

bool WynfoldModel::renameSetup(const UUID& setupID, const std::string& name) {
    if (isBusy_ || !setupsReadable_) {
        setLastError("Your setups cannot be changed right now. Try again when the current "
                     "operation finishes.");
        return false;
    }
    auto renaming = SetupCatalog::renaming(setupID, name, setups_);
    if (!renaming) {
        setLastError(std::string(description(renaming.error())));
        return false;
    }
    if (!persistSetups(*renaming)) {
        setLastError(
            "Could not save the name. Check disk space and folder access, then try again.");
        return false;
    }
    setSetups(std::move(renaming).value());
    setLastError(std::nullopt);
    setLastStatus("Setup renamed.");
    return true;
}

void WynfoldModel::setAppOpeningPolicy(AppOpeningPolicy policy, const UUID& setupID) {
    if (!setupsReadable_ || isBusy_)
        return;
    auto changed = SetupCatalog::settingAppOpeningPolicy(policy, setupID, setups_);
    if (!changed || !persistSetups(*changed)) {
        setLastError("Could not save this setup’s restore preference. Your previous choice is "
                     "unchanged. Try again.");
        return;
    }
    setSetups(std::move(changed).value());
    setLastError(std::nullopt);
}

DesktopRestorePlan WynfoldModel::desktopPlan(const SavedSetup& setup) const {
    std::set<std::uint32_t> matched;
    for (const auto& [saved, live] : windowMatches(setup).matches)
        matched.insert(saved);
    std::vector<DesktopInventory> screens;
    for (const auto& display : displays_)
        screens.push_back(display.inventory());
    const auto connected = connectedScreens();
    const auto remembered = ScreenMatching::rememberedLayout(setup, connected);
    return DesktopRestorePlan(
        setup.assignments, matched, screens, ScreenMatching::mapping(setup, connected),
        remembered ? remembered->destinations : std::vector<SavedDesktopDestination>{});
}

} // namespace wynfold
