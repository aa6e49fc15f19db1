// What a restore remembers in the saved setup so that the next restore finds the same windows
// and Desktops without asking: the window each saved window was restored to, the browser
// profiles chosen in the review, and where the saved Desktops went on each combination of
// screens. Also the two views of the live desktop that every restore step compares with.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"
#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>

namespace wynfold {
namespace {

// Earlier restores' layouts beyond this many go, the oldest first.
constexpr std::size_t keptRestoreLayouts = 20;

// An assignment with no identity at all counts as having no profile, the same as an identity whose
// profile is empty. rememberChosenProfiles uses this to leave a profile that is already recorded
// alone.
bool hasBrowserProfile(const SavedAssignment& assignment) {
    return assignment.windowIdentity && assignment.windowIdentity->browserProfile;
}

} // namespace

// Keeps the windows that sit on exactly one Desktop, and only if that Desktop belongs to a screen
// in the current reading. With Desktops 3 and 4 known, a window on {4} stays, while windows on {3,
// 4}, on {9} or on no Desktop are dropped. The size test comes first because front() needs a
// non-empty list.
std::vector<AppWindow> WynfoldModel::ordinaryWindows() const {
    std::set<std::uint64_t> desktops;
    for (const auto& display : displays_)
        for (const auto& desktop : display.desktops)
            desktops.insert(desktop.id);
    std::vector<AppWindow> ordinary;
    for (const auto& window : windows_)
        if (window.spaces.size() == 1 && desktops.contains(window.spaces.front()))
            ordinary.push_back(window);
    return ordinary;
}

// Sorted with the same PlainTextLess that persistRestoreLayout applies to stored ids, so the same
// screens give the same list whatever order they were read in.
std::vector<std::string> WynfoldModel::sortedScreenIDs() const {
    std::vector<std::string> ids;
    for (const auto& display : displays_)
        ids.push_back(display.id);
    std::ranges::sort(ids, PlainTextLess());
    return ids;
}

// Works on a copy of the setups and notes each real difference in `changed`. Unlike the two
// methods below, it does not throw: the window is already in place, so an unknown setup or
// assignment is passed over and a failed write only leaves an Activity entry.
void WynfoldModel::rememberRestoredWindow(const AppWindow& window, std::uint32_t assignmentID,
                                          const UUID& setupID) {
    if (!setupsReadable_)
        return;
    auto setups = setups_;
    const auto setup = std::ranges::find(setups, setupID, &SavedSetup::id);
    if (setup == setups.end())
        return;
    auto& assignments = setup->assignments;
    const auto assignment = std::ranges::find(assignments, assignmentID, &SavedAssignment::id);
    if (assignment == assignments.end())
        return;

    bool changed = false;
    const auto identity = window.restoreIdentity();
    // A live window is the last match of one saved window only.
    for (auto& other : assignments) {
        // If saved window 2 held this live window and it has now gone to saved window 5, the match
        // on 2 is cleared. Otherwise both would name the same window at the next restore.
        if (other.id != assignmentID && other.lastMatchedWindow &&
            other.lastMatchedWindow->hasSameIdentity(identity)) {
            other.lastMatchedWindow.reset();
            changed = true;
        }
    }
    if (assignment->lastMatchedWindow != identity) {
        assignment->lastMatchedWindow = identity;
        changed = true;
    }
    // The engine's verified identity takes precedence over the one read with the window. When both
    // are absent, the saved identity stays as it is.
    auto observation = engine_->verifiedIdentity(window);
    if (!observation)
        observation = window.identity;
    if (observation) {
        // The observation is merged into the saved identity, or into an empty one if none was
        // saved, and the comparison keeps an unchanged result from causing a write.
        const auto merged = assignment->windowIdentity.value_or(SavedWindowIdentity{})
                                .mergingObservation(observation);
        if (assignment->windowIdentity != merged) {
            assignment->windowIdentity = merged;
            changed = true;
        }
    }
    // A window without a readable title keeps the title saved earlier.
    const auto title = window.readableTitle();
    if (title && title != assignment->windowTitle) {
        assignment->windowTitle = title;
        changed = true;
    }
    // Restoring to the same windows with nothing new learned ends here, without touching the file.
    if (!changed)
        return;

    // The file comes first: `setups_` takes the new list only after the write succeeded, so the
    // model does not hold a match that the file lacks.
    if (!persistSetups(setups)) {
        add("Window match could not be remembered",
            "The window was restored, but you may need to choose it again next time. Check disk "
            "space and folder access.",
            false);
        return;
    }
    engine_->restoreTrace().count("window_memory_writes");
    setSetups(std::move(setups));
}

// Updates two copies side by side: the stored setup that goes to the file, and `working`, which
// becomes the caller's running setup. Both are adopted only after the write, so an exception
// leaves the caller's setup and the model's list as they were.
void WynfoldModel::rememberChosenProfiles(const std::map<std::uint32_t, BrowserProfile>& profiles,
                                          SavedSetup& setup) {
    std::set<std::string> offered;
    for (const auto& profile : engine_->chromeProfiles().availableProfiles())
        offered.insert(profile.directory);
    auto setups = setups_;
    const auto stored = std::ranges::find(setups, setup.id, &SavedSetup::id);
    if (!setupsReadable_ || stored == setups.end())
        throw WynfoldError::message("This setup is unavailable. Reload it before choosing a "
                                    "profile.");

    auto working = setup;
    for (const auto& [number, profile] : profiles) {
        // A profile whose directory is not among those available now is skipped without an error.
        if (!offered.contains(profile.directory))
            continue;
        // The number alone is not enough: the entry must belong to the browser and still lack a
        // profile, so a choice cannot overwrite one already recorded.
        const auto chosen = std::ranges::find_if(working.assignments, [&](const auto& entry) {
            return entry.id == number && entry.bundleID == BrowserProfile::browserBundleID &&
                   !hasBrowserProfile(entry);
        });
        if (chosen == working.assignments.end())
            continue;
        // An assignment that exists only in the running setup is skipped, before either copy has
        // been changed for it.
        const auto saved = std::ranges::find(stored->assignments, number, &SavedAssignment::id);
        if (saved == stored->assignments.end())
            continue;
        auto identity = chosen->windowIdentity.value_or(SavedWindowIdentity{});
        identity.browserProfile = profile;
        chosen->windowIdentity = identity;
        saved->windowIdentity = identity;
        // The window last matched had no profile of its own; the next restore looks again.
        saved->lastMatchedWindow.reset();
    }

    // Written also when nothing changed, so that a file the user cannot write shows up now.
    const auto written = WynfoldPersistence::write(SetupsFile::encode(setups), setupsFile());
    if (!written)
        throw WynfoldError::message(written.error().description());
    setSetups(std::move(setups));
    setup = std::move(working);
}

// Keeps one layout for each combination of screens. A missing setup or a failed write throws,
// since the restore must not go on with destinations that were not saved.
void WynfoldModel::persistRestoreLayout(const SavedRestoreLayout& layout, const UUID& setupID) {
    auto setups = setups_;
    const auto setup = std::ranges::find(setups, setupID, &SavedSetup::id);
    if (!setupsReadable_ || setup == setups.end())
        throw WynfoldError::message(
            "The setup is unavailable. Restore stopped before moving windows.");

    auto layouts = setup->restoreLayouts.value_or(std::vector<SavedRestoreLayout>{});
    // An identical layout is already stored, so neither the file nor its place in the age order
    // changes.
    if (std::ranges::find(layouts, layout) != layouts.end())
        return;
    // Stored ids are sorted in a copy before comparing, so a stored {B, A} is replaced by a new
    // layout for {A, B}. The new layout's own ids are compared as given and must therefore arrive
    // sorted, as sortedScreenIDs returns them.
    std::erase_if(layouts, [&](const SavedRestoreLayout& stored) {
        auto ids = stored.screenIDs;
        std::ranges::sort(ids, PlainTextLess());
        return ids == layout.screenIDs;
    });
    // Appending keeps the list ordered from oldest to newest, which the trimming below relies on
    // when it erases from the front.
    layouts.push_back(layout);
    // With 21 layouts, the end of the range is begin + 1 and one layout goes. Without the size
    // test, a shorter list would put that end before the beginning.
    if (layouts.size() > keptRestoreLayouts)
        layouts.erase(layouts.begin(),
                      layouts.end() - static_cast<std::ptrdiff_t>(keptRestoreLayouts));
    setup->restoreLayouts = std::move(layouts);

    if (!persistSetups(setups))
        throw WynfoldError::message("The screen destinations could not be saved. Check disk space "
                                    "and folder access, then try again.");
    setSetups(std::move(setups));
}

} // namespace wynfold
