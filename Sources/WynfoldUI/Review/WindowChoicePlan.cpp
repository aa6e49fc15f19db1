/*
 * Derives what one row displays from the saved assignment, the request and the working choices.
 * The candidates feed the plan's options, hint and placeholder, while selectWindow writes the
 * picker's text back into the choices in the same vocabulary that windowSelection reads out.
 * Nothing is cached here, so after a pick the plans of the other rows have to be computed again.
 */
#include "WynfoldUI/Review/WindowChoicePlan.h"

#include "WynfoldCore/Matching/ScreenMatching.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace wynfold::ui {
namespace {

// The result is a reference into the assignment and lives no longer than it does. The static empty
// value gives the case without an identity something that outlives the call.
const std::optional<BrowserProfile>& savedProfile(const SavedAssignment& assignment) {
    static const std::optional<BrowserProfile> none;
    return assignment.windowIdentity ? assignment.windowIdentity->browserProfile : none;
}

// Profiles are compared by directory, so two with the same display name stay distinct. A window
// without a known profile does not match.
bool showsProfile(const AppWindow& window, const BrowserProfile& profile) {
    return window.identity && window.identity->browserProfile &&
           window.identity->browserProfile->directory == profile.directory;
}

// The whole text must be a decimal number that fits 32 bits: "42" gives 42, while "", "42x", "-1"
// and "4294967296" give none.
std::optional<std::uint32_t> windowNumber(const std::string& text) {
    std::uint32_t number = 0;
    const auto* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || rest != end)
        return std::nullopt;
    return number;
}

} // namespace

std::vector<AppWindow> candidates(const SavedAssignment& assignment,
                                  const RestoreReviewRequest& request,
                                  const RestoreChoices& choices) {
    std::set<std::uint32_t> underReview;
    for (const auto& listed : request.assignments())
        underReview.insert(listed.id);
    // Taken by automatic matching for saved windows outside the review, or picked in another
    // row: a row whose screen is skipped keeps its pick reserved.
    std::set<std::uint32_t> taken;
    // Initial matches of windows under review reserve nothing here; their current picks below
    // count instead.
    for (const auto& [saved, live] : request.initial.windows)
        if (!underReview.contains(saved))
            taken.insert(live);
    // The row's own pick is not counted as taken, or it would vanish from its own options. A row
    // that is left out frees its window for the others.
    for (const auto& [saved, live] : choices.windows)
        if (saved != assignment.id && !choices.skipped.contains(saved))
            taken.insert(live);

    const auto& profile = savedProfile(assignment);
    std::vector<AppWindow> offered;
    for (const auto& window : request.windows) {
        // An empty bundle ID matches nothing, not even another empty one.
        if (window.bundleID.empty() || window.bundleID != assignment.bundleID)
            continue;
        if (taken.contains(window.id))
            continue;
        // Without a saved profile this filter is off, and windows of any profile may be offered.
        if (profile && !showsProfile(window, *profile))
            continue;
        // A window the restore would refuse for this saved window, picked, would be called
        // unavailable while it is open.
        if (!request.commandLines.allows(assignment, window.restoreIdentity()))
            continue;
        offered.push_back(window);
    }
    return offered;
}

std::string savedScreenName(const SavedAssignment& assignment,
                            const RestoreReviewRequest& request) {
    for (const auto& screen : ScreenMatching::savedScreens(request.setup))
        if (screen.id == assignment.displayID)
            return screen.name;
    return "Saved screen";
}

std::string windowLabel(const AppWindow& window, const std::vector<AppWindow>& candidates) {
    const auto found = std::ranges::find(candidates, window.id, &AppWindow::id);
    // Counted from 1, so the third candidate reads "Window 3". A window that is not in the list
    // also gets 1.
    const auto position = found == candidates.end() ? 1 : found - candidates.begin() + 1;
    std::string label;
    if (window.identity && window.identity->browserProfile)
        label = window.identity->browserProfile->name + " · ";
    return label + window.readableTitle().value_or("Untitled window") + " · Window " +
           std::to_string(position);
}

std::string windowSelection(const SavedAssignment& assignment, const RestoreChoices& choices) {
    // Being left out wins over a pick if the choices hold both.
    if (choices.skipped.contains(assignment.id))
        return "skip";
    const auto chosen = choices.windows.find(assignment.id);
    return chosen == choices.windows.end() ? "choose" : std::to_string(chosen->second);
}

void selectWindow(RestoreChoices& choices, std::uint32_t savedWindowID, const std::string& text) {
    // Both old answers go first, so the row never ends up skipped and picked at once. "choose", or
    // text that is no number, then leaves it unanswered.
    choices.skipped.erase(savedWindowID);
    choices.windows.erase(savedWindowID);
    if (text == "skip") {
        choices.skipped.insert(savedWindowID);
        return;
    }
    if (const auto number = windowNumber(text))
        choices.windows[savedWindowID] = *number;
}

WindowChoicePlan windowChoicePlan(const SavedAssignment& assignment,
                                  const RestoreReviewRequest& request,
                                  const RestoreChoices& choices) {
    const auto offered = candidates(assignment, request, choices);
    WindowChoicePlan plan{
        .appName = assignment.appName,
        .savedPlace = assignment.windowTitle.value_or("Saved window") + " · " +
                      savedScreenName(assignment, request) + " · Desktop " +
                      std::to_string(assignment.desktopIndex),
        .pickerLabel = "Window for " + assignment.appName,
        .options = {{"choose", "Choose a window…"}, {"skip", "Leave this window out"}},
        .selection = windowSelection(assignment, choices)};
    if (const auto& profile = savedProfile(assignment))
        plan.profileName = profile->name;
    // A launch error is shown even when windows are offered; the window's own comes first.
    const auto own = request.windowLaunchErrors.find(assignment.id);
    const auto error = request.launchErrors.find(assignment.bundleID);
    if (own != request.windowLaunchErrors.end())
        plan.hint = own->second;
    else if (error != request.launchErrors.end())
        plan.hint = error->second;
    else if (offered.empty())
        plan.hint = "Open this window in the app, then use Check again.";
    // The value is the window's id, which selectWindow can parse back; the position appears in the
    // label alone.
    for (const auto& window : offered)
        plan.options.push_back({std::to_string(window.id), windowLabel(window, offered)});
    // "choose" and "skip" are always options, so only a number can be missing: a pick of 57 that
    // is not offered shows "Window 57".
    if (std::ranges::find(plan.options, plan.selection, &PickerOption::value) == plan.options.end())
        plan.placeholder = "Window " + plan.selection;
    // An entry with an empty target means the screen is skipped. No entry at all leaves the row
    // enabled.
    const auto target = choices.screens.find(assignment.displayID);
    plan.enabled = target == choices.screens.end() || !target->second.empty();
    return plan;
}

} // namespace wynfold::ui
