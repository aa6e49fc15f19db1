#include "Wynfold/Restore/RestoreMemory.h"

#include "Wynfold/Engine/LiveCommandLines.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>
#include <set>

namespace wynfold {
namespace {

// Earlier restores' layouts beyond this many go, the oldest first.
constexpr std::size_t keptRestoreLayouts = 20;

bool hasBrowserProfile(const SavedAssignment& assignment) {
    return assignment.windowIdentity && assignment.windowIdentity->browserProfile;
}

// Makes `window` the last match of `assignment` and of no other saved window, with what it shows
// of its identity and title; true when anything changed.
bool recordMatch(std::vector<SavedAssignment>& assignments, SavedAssignment& assignment,
                 const AppWindow& window, const std::optional<SavedWindowIdentity>& observation) {
    bool changed = false;
    const auto identity = window.restoreIdentity();
    // A live window is the last match of one saved window only.
    for (auto& other : assignments) {
        if (other.id != assignment.id && other.lastMatchedWindow &&
            other.lastMatchedWindow->hasSameIdentity(identity)) {
            other.lastMatchedWindow.reset();
            changed = true;
        }
    }
    if (assignment.lastMatchedWindow != identity) {
        assignment.lastMatchedWindow = identity;
        changed = true;
    }
    if (observation) {
        const auto merged = assignment.windowIdentity.value_or(SavedWindowIdentity{})
                                .mergingObservation(observation);
        if (assignment.windowIdentity != merged) {
            assignment.windowIdentity = merged;
            changed = true;
        }
    }
    const auto title = window.readableTitle();
    if (title && title != assignment.windowTitle) {
        assignment.windowTitle = title;
        changed = true;
    }
    return changed;
}

} // namespace

void RestoreMemory::rememberRestoredWindow(const AppWindow& window, std::uint32_t assignmentID,
                                           const UUID& setupID,
                                           const CommandLineMatch::StartedProcesses& started) {
    if (!host_.setupsReadable())
        return;
    // The window before this one may still be being written: the list it handed over holds its
    // match, and this window's goes on top of it.
    const auto index = host_.setups().indexOf(setupID);
    if (!index)
        return;
    auto setup = host_.setups()[*index];
    auto& assignments = setup.assignments;
    const auto assignment = std::ranges::find(assignments, assignmentID, &SavedAssignment::id);
    if (assignment == assignments.end())
        return;
    // A window of the same program started with another command is never this saved window:
    // remembered for it, it would be taken again by every later restore.
    const auto identity = window.restoreIdentity();
    auto commandLines = readCommandLines(engine_.backend().workspace(), {*assignment}, {identity});
    commandLines.addStartedProcesses(started);
    if (!commandLines.allows(*assignment, identity))
        return;

    auto observation = engine_.verifiedIdentity(window);
    if (!observation)
        observation = window.identity;
    if (!recordMatch(assignments, *assignment, window, observation))
        return;

    // The write runs beside the next window's move. What it reports once settled reaches the
    // host and trace of the run that settles it, and nothing of this run. Writes handed over
    // while one is under way are made as one, but each window whose match it held is told of.
    host_.storeSetupsBeside(host_.setups().replacing(*index, std::move(setup)),
                            [](bool written, RestoreHost& host, TraceSink& trace) {
                                if (written) {
                                    trace.count("window_memory_writes");
                                    return;
                                }
                                const auto failure = host.latestSetupWriteFailure();
                                const std::string advice = "Check disk space and folder access.";
                                host.addActivity(
                                    "Window match could not be remembered",
                                    "The window was restored, but you may need to choose it "
                                    "again next time. " +
                                        (failure ? failure->adviceOrRefusal(advice) : advice),
                                    false);
                            });
}

void RestoreMemory::rememberChosenProfiles(const std::map<std::uint32_t, BrowserProfile>& profiles,
                                           SavedSetup& setup) {
    std::set<std::string> offered;
    for (const auto& profile : host_.chromeProfiles().availableProfiles())
        offered.insert(profile.directory);
    host_.settleSetupWrites();
    const auto index = host_.setups().indexOf(setup.id);
    if (!host_.setupsReadable() || !index)
        throw WynfoldError::message("This setup is unavailable. Reload it before choosing a "
                                    "profile.");
    auto stored = host_.setups()[*index];

    auto working = setup;
    for (const auto& [listedNumber, profile] : profiles) {
        // A copy the lambda below can capture: clang 14 refuses to capture a structured binding.
        const auto number = listedNumber;
        if (!offered.contains(profile.directory))
            continue;
        const auto chosen = std::ranges::find_if(working.assignments, [&](const auto& entry) {
            return entry.id == number && entry.bundleID == BrowserProfile::browserBundleID &&
                   !hasBrowserProfile(entry);
        });
        if (chosen == working.assignments.end())
            continue;
        const auto saved = std::ranges::find(stored.assignments, number, &SavedAssignment::id);
        if (saved == stored.assignments.end())
            continue;
        auto identity = chosen->windowIdentity.value_or(SavedWindowIdentity{});
        identity.browserProfile = profile;
        chosen->windowIdentity = identity;
        saved->windowIdentity = identity;
        // The window last matched had no profile of its own; the next restore looks again.
        saved->lastMatchedWindow.reset();
    }

    // Written also when nothing changed, so that a file the user cannot write shows up now.
    const auto written = host_.storeSetups(host_.setups().replacing(*index, std::move(stored)));
    if (!written)
        throw WynfoldError::message(written.error().description());
    setup = std::move(working);
}

void RestoreMemory::persistRestoreLayout(const SavedRestoreLayout& layout, const UUID& setupID) {
    host_.settleSetupWrites();
    const auto index = host_.setups().indexOf(setupID);
    if (!host_.setupsReadable() || !index)
        throw WynfoldError::message(
            "The setup is unavailable. Restore stopped before moving windows.");
    auto setup = host_.setups()[*index];

    auto layouts = setup.restoreLayouts.value_or(std::vector<SavedRestoreLayout>{});
    if (std::ranges::find(layouts, layout) != layouts.end())
        return;
    std::erase_if(layouts, [&](const SavedRestoreLayout& stored) {
        auto ids = stored.screenIDs;
        std::ranges::sort(ids, PlainTextLess());
        return ids == layout.screenIDs;
    });
    layouts.push_back(layout);
    if (layouts.size() > keptRestoreLayouts)
        layouts.erase(layouts.begin(),
                      layouts.end() - static_cast<std::ptrdiff_t>(keptRestoreLayouts));
    setup.restoreLayouts = std::move(layouts);

    if (const auto written = host_.storeSetups(host_.setups().replacing(*index, std::move(setup)));
        !written)
        throw WynfoldError::message(
            "The screen destinations could not be saved. " +
            written.error().adviceOrRefusal("Check disk space and folder access, then try again."));
}

} // namespace wynfold
