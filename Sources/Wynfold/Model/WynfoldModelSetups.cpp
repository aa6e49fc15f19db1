// Saving the live windows as a setup and removing a setup: the whole list is written to
// setups.json first, and the model's `setups` change only after the write succeeded.
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Catalog/SetupCatalog.h"
#include "WynfoldCore/Setups/SaveRefusal.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"
#include "WynfoldCore/Text/CountedNoun.h"

#include <algorithm>

namespace wynfold {

// The list is encoded in full before the file is touched, so an encoding failure leaves the file
// alone. The model is not changed here: callers adopt the new list themselves, and only when this
// returns success.
Result<void, PersistenceError> WynfoldModel::persistSetups(const SetupList& setups) {
    // An unreadable file stays as the user left it for the whole run.
    if (!setupsReadable_)
        return failure(PersistenceError{PersistenceError::Stage::refused, setupsFile().string(),
                                        std::error_code()});
    auto text = SetupsFile::encodedText(setups);
    if (!text)
        return failure(text.error());
    return WynfoldPersistence::writeBytes(*text, setupsFile(), SetupsFile::storedKind());
}

// Passes three rounds of refusals, each needing more work than the last: the model's state, the
// fresh reading, then the capture. Only then is the new list built, written and adopted. An
// expected capture is the preview the user confirmed; without one, the matching comparison is
// skipped. Each failure returns the sentence to show.
Result<SavedSetup, std::string>
WynfoldModel::saveSetup(std::optional<std::string> name, std::optional<UUID> replacing,
                        const std::optional<SetupCapture>& expectedCapture,
                        const std::optional<SetupCapture>& expectedUpdateCapture) {
    if (auto refusal = saveRefusal(
            SaveStartFacts{.isBusy = status_.isBusy(), .setupsReadable = setupsReadable_}))
        return failure(std::move(refusal->sentence));
    // With `keep`, the refresh does not renew the guide's preview, so the one the user confirmed
    // is not replaced before it has been compared with the new capture.
    refresh(OnboardingPreview::keep);
    // This is the inventory of the refresh just done. captureSetup takes its omitted apps from the
    // same place, so the checks and the capture describe one reading.
    const auto& inventory = engine_->lastDetailedInventory();
    const SaveReadingFacts reading{
        .hasWindowAccess = picture_.hasAccessibility(),
        .desktopMovementAvailable = picture_.desktopBackendAvailable(),
        .inventory = {.windowListRead = inventory.available,
                      .unreadableApps = {inventory.unavailableApps.begin(),
                                         inventory.unavailableApps.end()},
                      .unverifiedApps = {inventory.unverifiedCaptureApps.begin(),
                                         inventory.unverifiedCaptureApps.end()}},
        .savesGuidePreview = expectedCapture.has_value(),
        .guideRequirementsMet = guide_.canSaveOnboarding()};
    if (auto refusal = saveRefusal(reading))
        return failure(std::move(refusal->sentence));
    const auto capture = captureSetup();
    // The two previews are held to different tests: the guide's by composition, an update's by
    // layout. An absent expectation gives false and so cannot cause a refusal.
    const SaveCaptureFacts captured{
        .guidePreviewChanged = expectedCapture && !capture.hasSameComposition(*expectedCapture),
        .updatePreviewChanged =
            expectedUpdateCapture && !capture.hasSameLayout(*expectedUpdateCapture),
        .hasOrdinaryWindows = !capture.assignments.empty()};
    if (auto refusal = saveRefusal(captured)) {
        // The preview the user confirmed is shown again as the windows are now.
        if (refusal->reason == SaveRefusal::Reason::guidePreviewChanged)
            guide_.renewPreview(capture);
        // The update preview is rebuilt only if the setup to be replaced still exists. The save is
        // refused either way, so the user has to confirm again.
        if (refusal->reason == SaveRefusal::Reason::updatePreviewChanged && replacing) {
            if (const auto* replaced = library_.setups().find(*replacing))
                holdSetupUpdate(capture, *replaced);
        }
        return failure(std::move(refusal->sentence));
    }

    // Copied now, because setSetups below replaces the list that `found` points into.
    std::optional<SavedSetup> previous;
    if (replacing) {
        if (const auto* found = library_.setups().find(*replacing))
            previous = *found;
    }
    // Yields a complete new list and leaves the library's own untouched until the write has
    // succeeded. Without a name from the caller, the library's current setup name is used.
    auto saving =
        SetupCatalog::saving(name.value_or(library_.setupName()), capture.assignments, replacing,
                             picture_.connectedScreens(), library_.setups(), now());
    if (!saving)
        return failure(std::string(description(saving.error())));
    if (const auto written = persistSetups(*saving); !written)
        return failure(
            "Could not save the setup. Check available disk space and folder access, then "
            "try again. " +
            written.error().reason());
    library_.setSetups(std::move(saving).value());

    // A new setup is read from the end of the list, which relies on SetupCatalog::saving appending
    // it. A replaced one keeps its id and is found by that.
    const SavedSetup saved =
        replacing ? *library_.setups().find(*replacing) : library_.setups().back();
    library_.setCurrentSetupID(saved.id);
    library_.setSetupChangeTracker(SetupChangeTracker{});
    // Only an update stores the earlier state; saving a new setup leaves whatever was kept before.
    if (previous)
        library_.setPreviousSetupComposition(previous);
    library_.setMenuBarNotice(std::nullopt);
    status_.setLastError(std::nullopt);
    const auto status = saved.name + (replacing ? " updated." : " saved.");
    status_.setLastStatus(status);
    const auto windowCount = saved.assignments.size();
    add(status,
        counted(static_cast<std::int64_t>(windowCount), "window assignment", "window assignments") +
            " saved.",
        true);
    analytics_->enqueue(replacing ? WynfoldAnalyticsEvent::setupUpdated
                                  : WynfoldAnalyticsEvent::setupSaved,
                        {{"window_count", windowCount},
                         {"screen_count", picture_.displays().size()},
                         {"setup_count", library_.setups().size()}});
    return saved;
}

// Does nothing, and says nothing, when the setups are unreadable, the model is busy or the id is
// unknown. Only a failed write is reported.
void WynfoldModel::removeSetup(const UUID& id) {
    if (!setupsReadable_ || status_.isBusy())
        return;
    const auto index = library_.setups().indexOf(id);
    if (!index)
        return;
    auto remaining = library_.setups().removing(*index);
    // On failure the method returns before the library changes, which is what makes the message's
    // "unchanged" true.
    if (const auto written = persistSetups(remaining); !written) {
        status_.setLastError("Could not remove the setup. Your saved setups are unchanged. " +
                             written.error().reason());
        return;
    }
    library_.setSetups(std::move(remaining));
    // Deleting some other setup leaves the current one selected.
    if (library_.currentSetupID() == id)
        library_.setCurrentSetupID(std::nullopt);
    // The undo of an update must not bring a deleted setup back.
    if (library_.previousSetupComposition() && library_.previousSetupComposition()->id == id)
        library_.setPreviousSetupComposition(std::nullopt);
    library_.setMenuBarNotice(std::nullopt);
    status_.setLastStatus("Setup deleted. Your windows are unchanged.");
}

// Places the capture and the preview made from it in the library together, so that what is shown
// and what a later save is compared with come from the same windows. An empty capture is still
// shown, but with an error; a capture with windows clears an error left by an earlier one.
void WynfoldModel::holdSetupUpdate(const SetupCapture& capture, const SavedSetup& setup) {
    library_.setSetupUpdateCapture(capture);
    library_.setSetupUpdatePreview(SetupUpdatePreview::make(setup, capture, nameOrder_));
    if (capture.assignments.empty())
        library_.setSetupUpdateError("Open an app window before updating this setup.");
    else
        library_.setSetupUpdateError(std::nullopt);
}

} // namespace wynfold
