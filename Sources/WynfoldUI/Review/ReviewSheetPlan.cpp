/*
 * Derives the whole review sheet from the request and the working answer, and keeps no state
 * between calls. `reviewSheetPlan` gathers the counts, rows, titles and button states from the
 * helpers above it, while the `select...` functions and `finishedChoices` are the ones that change
 * an answer. A plan is a snapshot: after an edit to the choices it has to be built again. The
 * helpers share one reading of `RestoreChoices::screens`: no entry means undecided, an empty
 * target means skipped, and any other value is the target screen's id.
 */
#include "WynfoldUI/Review/ReviewSheetPlan.h"

#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Recovery/BrowserName.h"

#include <algorithm>
#include <map>
#include <set>

namespace wynfold::ui {
namespace {

// An undecided screen does not count as skipped, so its windows stay active until the user picks
// the skip entry.
bool screenSkipped(const RestoreChoices& choices, const SavedAssignment& assignment) {
    const auto target = choices.screens.find(assignment.displayID);
    return target != choices.screens.end() && target->second.empty();
}

// Being active says nothing about having a window choice; `readyCount` tests that separately.
bool isActive(const RestoreChoices& choices, const SavedAssignment& assignment) {
    return !screenSkipped(choices, assignment) && !choices.skipped.contains(assignment.id);
}

bool hasSavedProfile(const SavedAssignment& assignment) {
    return assignment.windowIdentity && assignment.windowIdentity->browserProfile;
}

// The word stays "windows" for a count of 1.
std::string subtitle(const RestoreReviewRequest& request, int ready) {
    const auto total = request.setup.assignments.size();
    // With 3 windows completed and 2 left in the setup this reads "3 windows in place. 2
    // remaining."; `ready` is used only before anything is completed.
    if (request.completedCount < 1)
        return std::to_string(ready) + " of " + std::to_string(total) +
               " windows ready to restore.";
    // The run took the windows it already handled out of the request's setup: what the setup
    // still holds is what remains.
    return std::to_string(request.completedCount) + " windows in place. " + std::to_string(total) +
           " remaining.";
}

// Chosen profiles come first, whatever the ready count, because the plan's primary action is then
// `checkWithProfiles`. This order must match the way `reviewSheetPlan` sets `primary`.
std::string primaryTitle(const RestoreChoices& choices, int ready) {
    if (!choices.profiles.empty())
        return "Restore with profiles";
    if (ready >= 1)
        return "Restore " + std::to_string(ready) + (ready == 1 ? " window" : " windows");
    return "Finish restore";
}

// The section is hidden only for a plain review with at most one saved screen that already had an
// initial target. The test reads `request.initial`, not the edited choices, so the section does
// not vanish once the user picks a target.
bool showsScreens(const RestoreReviewRequest& request, const std::vector<SavedScreen>& saved) {
    return saved.size() >= 2 || request.reviewAllWindows ||
           std::ranges::any_of(saved, [&](const SavedScreen& screen) {
               return !request.initial.screens.contains(screen.id);
           });
}

std::vector<PickerOption> screenOptions(const RestoreReviewRequest& request) {
    // These two entries differ in what they store: `selectScreen` erases the choice for the first,
    // and stores the empty target that `screenSkipped` looks for with the second.
    std::vector<PickerOption> options{{std::string(unselectedScreen), "Choose a screen…"},
                                      {"", "Skip this screen this time"}};
    for (const auto& screen : request.screens)
        options.push_back({screen.id, screenLabel(request, screen)});
    return options;
}

std::vector<ReviewProfileRow> profileRows(const RestoreReviewRequest& request,
                                          const RestoreChoices& choices) {
    std::vector<ReviewProfileRow> rows;
    // Without profiles to offer there is nothing to pick, so no rows are made and `windowChoices`
    // keeps these windows in its own list instead.
    if (request.availableProfiles.empty())
        return rows;
    for (const auto& assignment : unidentifiedProfiles(request))
        rows.push_back(
            {.id = assignment.id,
             .title = assignment.windowTitle.value_or(
                 "Saved " + (assignment.appName.empty() ? "browser" : assignment.appName) +
                 " window"),
             .selection = profileSelection(choices, assignment.id)});
    return rows;
}

} // namespace

int readyCount(const RestoreReviewRequest& request, const RestoreChoices& choices) {
    // With 5 saved windows, 4 of them given a window and 1 of those 4 on a skipped screen, the
    // result is 3.
    return static_cast<int>(
        std::ranges::count_if(request.setup.assignments, [&](const SavedAssignment& assignment) {
            return isActive(choices, assignment) && choices.windows.contains(assignment.id);
        }));
}

std::vector<UnavailableApp> unavailableApps(const RestoreReviewRequest& request) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<const SavedAssignment*>> groups;
    for (const auto& assignment : request.setup.assignments) {
        if (!request.unavailable.contains(assignment.id))
            continue;
        // The lookup creates an empty group the first time a name is seen, so `order` receives
        // each name once. The groups hold pointers into the request's setup, which stays unchanged
        // during the call.
        auto& group = groups[assignment.appName];
        if (group.empty())
            order.push_back(assignment.appName);
        group.push_back(&assignment);
    }
    std::vector<UnavailableApp> apps;
    for (const auto& name : order) {
        const auto& group = groups.at(name);
        UnavailableApp app{.name = name, .count = static_cast<int>(group.size())};
        // The windows' own sentences, each once, else the app's.
        std::vector<std::string> own;
        for (const auto* assignment : group)
            if (const auto found = request.windowLaunchErrors.find(assignment->id);
                found != request.windowLaunchErrors.end() &&
                std::ranges::find(own, found->second) == own.end())
                own.push_back(found->second);
        // The app's error is looked up by the bundle ID of the group's first window, since the
        // groups themselves are keyed by app name.
        const auto error = request.launchErrors.find(group.front()->bundleID);
        if (!own.empty()) {
            app.detail = own.front();
            for (std::size_t index = 1; index < own.size(); ++index)
                *app.detail += " " + own[index];
        } else if (error != request.launchErrors.end()) {
            app.detail = error->second;
        } else {
            // The set drops repeated names and sorts them: windows saved with Work, Home and Work
            // give "Home, Work". If no window has a saved profile, `detail` stays unset.
            std::set<std::string> profiles;
            for (const auto* assignment : group)
                if (hasSavedProfile(*assignment))
                    profiles.insert(assignment->windowIdentity->browserProfile->name);
            std::string joined;
            for (const auto& profile : profiles)
                joined += (joined.empty() ? "" : ", ") + profile;
            if (!joined.empty())
                app.detail = joined;
        }
        apps.push_back(std::move(app));
    }
    std::ranges::stable_sort(apps, {}, &UnavailableApp::name);
    return apps;
}

std::vector<SavedAssignment> unidentifiedProfiles(const RestoreReviewRequest& request) {
    std::vector<SavedAssignment> unidentified;
    for (const auto& assignment : request.setup.assignments)
        if (assignment.bundleID == BrowserProfile::browserBundleID && !hasSavedProfile(assignment))
            unidentified.push_back(assignment);
    return unidentified;
}

std::vector<SavedAssignment> windowChoices(const RestoreReviewRequest& request) {
    auto listed = request.assignments();
    if (request.availableProfiles.empty())
        return listed;
    std::set<std::uint32_t> unidentified;
    for (const auto& assignment : unidentifiedProfiles(request))
        unidentified.insert(assignment.id);
    // Removes exactly the windows that `profileRows` lists, so no saved window asks for a profile
    // and a window at the same time.
    std::erase_if(listed, [&](const SavedAssignment& assignment) {
        return unidentified.contains(assignment.id);
    });
    return listed;
}

// Counts the window choices of active saved windows and the distinct live windows among them. If
// saved windows 1 and 2 both hold live window 7, `kept` is 2 and `chosen` has 1 entry, so the
// result is true. Were window 2 skipped, both would be 1 and the result false.
bool hasDuplicateWindows(const RestoreReviewRequest& request, const RestoreChoices& choices) {
    std::set<std::uint32_t> active;
    for (const auto& assignment : request.setup.assignments)
        if (isActive(choices, assignment))
            active.insert(assignment.id);
    std::size_t kept = 0;
    std::set<std::uint32_t> chosen;
    for (const auto& [saved, live] : choices.windows) {
        if (!active.contains(saved))
            continue;
        ++kept;
        chosen.insert(live);
    }
    return chosen.size() < kept;
}

std::string screenLabel(const RestoreReviewRequest& request, const SavedScreen& screen) {
    const auto& screens = request.screens;
    if (std::ranges::count(screens, screen.name, &SavedScreen::name) < 2)
        return screen.name;
    // The position counts all connected screens from 1, not just those sharing the name: with
    // namesakes at indexes 0 and 2, the labels end in "Screen 1" and "Screen 3". A screen that is
    // not in the list gets 1.
    const auto found = std::ranges::find(screens, screen.id, &SavedScreen::id);
    const auto position = found == screens.end() ? 1 : found - screens.begin() + 1;
    return screen.name + " · Screen " + std::to_string(position);
}

std::string screenSelection(const RestoreChoices& choices, const std::string& savedScreenID) {
    const auto target = choices.screens.find(savedScreenID);
    return target == choices.screens.end() ? std::string(unselectedScreen) : target->second;
}

void selectScreen(RestoreChoices& choices, const std::string& savedScreenID,
                  const std::string& value) {
    // Erasing, rather than storing the marker, is what makes the screen undecided again:
    // `reviewSheetPlan` takes any stored entry as a decision.
    if (value == unselectedScreen)
        choices.screens.erase(savedScreenID);
    else
        choices.screens[savedScreenID] = value;
}

std::string profileSelection(const RestoreChoices& choices, std::uint32_t savedWindowID) {
    const auto profile = choices.profiles.find(savedWindowID);
    return profile == choices.profiles.end() ? std::string() : profile->second.directory;
}

void selectProfile(RestoreChoices& choices, const RestoreReviewRequest& request,
                   std::uint32_t savedWindowID, const std::string& directory) {
    const auto& offered = request.availableProfiles;
    const auto profile = std::ranges::find(offered, directory, &BrowserProfile::directory);
    // The picker's "Choose a profile…" entry comes through here as well, as its value is not
    // looked up among the entries but among the offered profiles.
    if (profile == offered.end())
        choices.profiles.erase(savedWindowID);
    else
        choices.profiles[savedWindowID] = *profile;
}

// Works on its own copy, so the caller's working answer is unchanged unless it assigns the result.
// Windows already skipped stay skipped, even when they have a window choice.
RestoreChoices finishedChoices(const RestoreReviewRequest& request, RestoreChoices choices) {
    // Windows on a skipped screen keep their window choice.
    for (const auto& assignment : request.setup.assignments)
        if (!choices.windows.contains(assignment.id))
            choices.skipped.insert(assignment.id);
    return choices;
}

ReviewSheetPlan reviewSheetPlan(const RestoreReviewRequest& request, const RestoreChoices& choices,
                                bool refreshRequested) {
    const auto ready = readyCount(request, choices);
    const auto total = static_cast<int>(request.setup.assignments.size());
    const auto saved = ScreenMatching::savedScreens(request.setup);
    // A skipped screen has an entry and counts as chosen. With no saved screens the test holds, so
    // it does not block the primary button.
    const bool everyScreenChosen = std::ranges::all_of(
        saved, [&](const SavedScreen& screen) { return choices.screens.contains(screen.id); });
    const bool duplicates = hasDuplicateWindows(request, choices);

    // Fields not named here keep their defaults; the screen and profile lists, their texts and the
    // left-out note are filled in below when they apply. The primary button does not depend on
    // `ready`: with no window ready it can still be pressed, as "Finish restore".
    ReviewSheetPlan plan{
        .title = "Restore " + request.setup.name,
        .subtitle = subtitle(request, ready),
        .checking = refreshRequested,
        .showsScreens = showsScreens(request, saved),
        .unavailableApps = unavailableApps(request),
        .profiles = profileRows(request, choices),
        .windows = windowChoices(request),
        .windowsIntro = request.reviewAllWindows
                            ? "Review the windows selected for this restore, or skip any for "
                              "now. Each window can be used once."
                            : "Choose the window for each saved destination. Leaving a window "
                              "out means it will not be restored.",
        .showsDuplicateWarning = duplicates,
        .cancelTitle = request.completedCount < 1 ? "Cancel" : "Stop",
        .checkAgainTitle = refreshRequested ? "Checking windows…" : "Check again",
        .checkAgainEnabled = !refreshRequested,
        .primaryTitle = primaryTitle(choices, ready),
        .primaryEnabled = !refreshRequested && !duplicates && everyScreenChosen,
        .primary = choices.profiles.empty() ? ReviewSheetPlan::Primary::finish
                                            : ReviewSheetPlan::Primary::checkWithProfiles};
    if (plan.showsScreens) {
        plan.screenOptions = screenOptions(request);
        for (const auto& screen : saved)
            plan.screens.push_back({.id = screen.id,
                                    .name = screen.name,
                                    .pickerLabel = "Restore " + screen.name + " on",
                                    .selection = screenSelection(choices, screen.id),
                                    .locked = request.lockedScreens.contains(screen.id)});
    }
    if (!plan.profiles.empty()) {
        // The browser's name may be missing; the heading and the picker name then both fall back
        // to the word "Browser".
        const auto browser = browserName(request.windows, request.setup.assignments);
        plan.profilesHeading = (browser ? *browser + " profiles" : "Browser profiles");
        plan.profilePickerName = (browser ? *browser + " profile" : "Browser profile");
        // This value equals what `profileSelection` returns for a window without a chosen profile,
        // so the picker then rests on this entry.
        plan.profileOptions.push_back({"", "Choose a profile…"});
        for (const auto& profile : request.availableProfiles)
            plan.profileOptions.push_back({profile.directory, profile.name});
    }
    // With 5 saved windows and 3 ready the note counts 2, which includes windows that were
    // skipped. While profiles are chosen there is no note, because the primary button then checks
    // again instead of giving the final answer.
    if (choices.profiles.empty() && ready < total)
        plan.leftOutNote = std::to_string(total - ready) + " windows will be left out.";
    return plan;
}

} // namespace wynfold::ui
