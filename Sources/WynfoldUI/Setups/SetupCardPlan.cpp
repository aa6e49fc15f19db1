/*
 * Turns the facts of one saved setup and the state of the Setups page into the texts and flags its
 * card shows, without touching a widget. `activeSetupID` picks the active setup for the whole
 * list, and its result is handed to `setupCardPlan` for each card, which compares it with the
 * card's own id. The counting functions reduce the saved windows to distinct apps and screens, and
 * the private helpers choose the restore block, the menu choices and the Desktop note. Everything
 * is computed from the arguments, so equal input gives an equal plan.
 */
#include "WynfoldUI/Setups/SetupCardPlan.h"

#include "WynfoldCore/Comparison/WindowGrouping.h"
#include "WynfoldCore/Setups/WindowsWithoutProfiles.h"
#include "WynfoldCore/Text/CountedNoun.h"
#include "WynfoldCore/Text/MiddleDotJoining.h"

#include <algorithm>
#include <set>

namespace wynfold::ui {
namespace {

// The first reason that applies wins, so while something runs the result is `busy` even if window
// access or a screen is missing too. `setupCardPlan` counts on that order when it decides about
// the restore options.
RestoreBlock restoreBlock(const SetupsState& state) {
    if (state.isBusy)
        return RestoreBlock::busy;
    if (!state.hasAccessibility)
        return RestoreBlock::noWindowAccess;
    if (!state.desktopBackendAvailable)
        return RestoreBlock::noDesktopMovement;
    if (state.screenCount == 0)
        return RestoreBlock::noScreen;
    return RestoreBlock::none;
}

// The card assigns these to its menu entries by position, so their order has to stay that of
// `allAppOpeningPolicies`.
std::vector<AppOpeningChoice> appOpeningChoices(const SavedSetup& setup, bool globalSetting) {
    // A setup without a stored policy counts as following the global setting, so the first entry
    // is then checked.
    const auto chosen = setup.appOpeningPolicy.value_or(AppOpeningPolicy::useGlobal);
    const auto entry = [chosen](AppOpeningPolicy policy, std::string title) {
        return AppOpeningChoice{
            .policy = policy, .title = std::move(title), .checked = policy == chosen};
    };
    return {entry(AppOpeningPolicy::useGlobal,
                  std::string("Use global setting (") + (globalSetting ? "On" : "Off") + ")"),
            entry(AppOpeningPolicy::always, "Always open closed apps"),
            entry(AppOpeningPolicy::never, "Restore only open apps")};
}

std::optional<std::string> desktopNote(std::int64_t toCreate) {
    // Zero and negative counts give no note at all, which hides the row; 1 gives the singular noun
    // and 2 the plural.
    if (toCreate < 1)
        return std::nullopt;
    return counted(toCreate, "Desktop", "Desktops") + " will be created during Restore";
}

} // namespace

std::optional<UUID> activeSetupID(const SetupsState& state) {
    // The stored current setup, or the only setup when none is stored.
    if (state.currentSetupID) {
        const auto found =
            std::ranges::find(state.setups, *state.currentSetupID,
                              [](const SetupFacts& facts) { return facts.setup.id; });
        // A stored id that matches no setup gives no active setup. It does not fall back to the
        // only one: with setup A alone in the list and B stored, the result is empty.
        return found != state.setups.end() ? state.currentSetupID : std::nullopt;
    }
    if (state.setups.size() == 1)
        return state.setups.front().setup.id;
    return std::nullopt;
}

std::int64_t savedAppCount(const SavedSetup& setup) {
    std::set<std::string> apps;
    // Windows are first grouped by saved destination, so an app with windows in two places appears
    // in two groups. The set folds these into one: two groups of one app and one of another count
    // as 2.
    for (const auto& group : WindowGrouping::savedDestinations(setup.assignments))
        apps.insert(group.id.application);
    return static_cast<std::int64_t>(apps.size());
}

std::int64_t savedScreenCount(const SavedSetup& setup) {
    // Each screen id is kept once, so five windows spread over two screens give 2.
    std::set<std::string> screens;
    for (const auto& assignment : setup.assignments)
        screens.insert(assignment.displayID);
    return static_cast<std::int64_t>(screens.size());
}

SetupCardPlan setupCardPlan(const SetupFacts& facts, const SetupsState& state,
                            const std::optional<UUID>& activeID, const SavedDateFormat& dates) {
    const auto& setup = facts.setup;
    const auto windows = static_cast<std::int64_t>(setup.assignments.size());
    // An empty `activeID` equals no id, so without an active setup no card gets the badge or the
    // update prompt.
    const bool isCurrent = activeID == setup.id;
    // A setup without saved windows compares 0 with 0 and so counts as fully matched.
    const bool allMatched = facts.matchedCount == windows;
    const auto block = restoreBlock(state);

    // The initializers have to follow the order in which the header declares the fields.
    // `appOpeningNote` is left out here and stays empty unless it is set below. A single window
    // without a saved size is enough to show the size note.
    SetupCardPlan plan{
        .setupID = setup.id,
        .name = setup.name,
        .isCurrent = isCurrent,
        .counts = joinedWithMiddleDots({counted(savedAppCount(setup), "app", "apps"),
                                        counted(windows, "window", "windows"),
                                        counted(savedScreenCount(setup), "screen", "screens")}),
        .restoreBlock = block,
        .restoreAccessibleName = "Restore " + setup.name,
        .restoreToolTip = "Restore " + setup.name +
                          " on your connected screens. Extra empty Desktops are removed; "
                          "Desktops with windows stay.",
        .menuEnabled = !state.isBusy,
        .optionsName = "Options for " + setup.name,
        // The menu as a whole is off while busy; its first entry needs the rest.
        .restoreOptionsEnabled = block == RestoreBlock::none || block == RestoreBlock::busy,
        .appOpening = appOpeningChoices(setup, state.openClosedApps),
        .updateEnabled = state.canSaveSetup,
        .showsUpdatePrompt = isCurrent && state.currentSetupHasChanges,
        .updatePromptEnabled = state.canUpdateSetupFromMenu,
        .allMatched = allMatched,
        // The noun stays plural here, also for a single saved window: "0 of 1 windows matched".
        .matches = allMatched ? "All windows matched"
                              : std::to_string(facts.matchedCount) + " of " +
                                    std::to_string(windows) + " windows matched",
        .savedAt = dates.shortForm(setup.savedAt),
        .savedAtToolTip = "Last saved " + dates.numericForm(setup.savedAt),
        .desktopNote = desktopNote(facts.desktopsToCreate),
        .showsSizeNote = std::ranges::any_of(
            setup.assignments, [](const SavedAssignment& saved) { return !saved.windowSize; }),
        .detailsName = "Apps & destinations for " + setup.name,
        .profileNote = windowsWithoutProfilesNote(setup.assignments),
    };
    // With 3 of 5 windows matched the card explains what Restore does about closed apps; with 5 of
    // 5 the note stays empty. Which text appears depends on the setup's own policy together with
    // the global setting.
    if (facts.matchedCount < windows)
        plan.appOpeningNote =
            opensClosedApps(setup.appOpeningPolicy.value_or(AppOpeningPolicy::useGlobal),
                            state.openClosedApps)
                ? "Restore opens closed apps and automatically matches windows sharing one "
                  "destination. Apps control which documents and windows reopen."
                : "Closed apps stay closed. Restore arranges available windows from apps that "
                  "are already running.";
    return plan;
}

} // namespace wynfold::ui
