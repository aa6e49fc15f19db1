#include "Wynfold/Restore/DesktopPreparation.h"

#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Restore/RestoreMemory.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "Wynfold/Runtime/CaughtFailure.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Placement/Placement.h"
#include "WynfoldCore/Planning/DesktopRestorePlan.h"
#include "WynfoldCore/Text/DesktopNames.h"

#include <algorithm>
#include <cmath>

namespace wynfold {
namespace {

// The window server allows 16 Desktops per screen.
constexpr std::int64_t mostDesktops = 16;

const char* const tooManyDesktops =
    "This setup needs more Desktops than this desktop environment can create on this screen.";
const char* const desktopServiceRestarted =
    "This desktop environment restarted its Desktop service. Try Restore again to refresh the "
    "destinations.";

bool hasCreatablePosition(const DesktopBinding& binding) {
    return binding.targetIndex && *binding.targetIndex >= 1 && *binding.targetIndex <= mostDesktops;
}

const Display* screenWithID(const std::vector<Display>& screens, const std::string& id) {
    const auto found = std::ranges::find(screens, id, &Display::id);
    return found == screens.end() ? nullptr : &*found;
}

// Where the saved Desktops went in earlier restores on the screens connected now. The stored
// version of the setup carries what this run already remembered.
std::vector<SavedDesktopDestination> rememberedDestinations(const RestoreRun& run,
                                                            const SavedSetup& setup) {
    const auto& setups = run.host.setups();
    const auto stored = std::ranges::find(setups, setup.id, &SavedSetup::id);
    const auto remembered = ScreenMatching::rememberedLayout(
        stored == setups.end() ? setup : *stored, run.desktop.connectedScreens());
    return remembered ? remembered->destinations : std::vector<SavedDesktopDestination>{};
}

// Refuses a plan that no Desktop creation can carry out, and screens read in another session of
// the Desktop service; answers the session the Desktops are bound in.
std::optional<std::string> checkDesktopPlan(const RestoreRun& run, const DesktopRestorePlan& plan) {
    for (const auto& binding : plan.bindings)
        if (!binding.targetID && !hasCreatablePosition(binding))
            throw WynfoldError::message(tooManyDesktops);
    // Desktop ids mean something only within one session of the Desktop service.
    const auto session = run.engine.desktopSessionID();
    for (const auto& display : run.desktop.displays())
        if (display.sessionID != session)
            throw WynfoldError::message(desktopServiceRestarted);
    return session;
}

// The existing live Desktop a binding names.
Desktop existingDesktop(RestoreRun& run, const DesktopBinding& binding) {
    const auto screens = run.engine.displays();
    if (const auto* screen = screenWithID(screens, binding.targetDisplayID)) {
        const auto desktop = std::ranges::find(screen->desktops, *binding.targetID, &Desktop::id);
        if (desktop != screen->desktops.end())
            return *desktop;
    }
    throw WynfoldError::message("A destination changed while preparing Restore. Try again.");
}

// The live Desktop at the binding's position, created first, one by one, until the screen has
// that many Desktops.
QCoro::Task<Desktop> createdDesktop(RestoreRun& run, DesktopCreator& creator,
                                    const DesktopBinding& binding) {
    const auto& displays = run.desktop.displays();
    const auto* named = screenWithID(displays, binding.targetDisplayID);
    const std::string name = named ? named->name : "screen";
    const bool shared = desktopNames::sharedByScreens(
        run.engine.backend().screens().desktopChangesApplyToEveryScreen(), displays.size());
    run.host.updateRestoreProgress([&](RestoreProgress& progress) {
        progress.preparation = "Preparing Desktops" + desktopNames::onScreen(name, shared) + "…";
    });
    if (!hasCreatablePosition(binding))
        throw WynfoldError::message(tooManyDesktops);
    const auto position = *binding.targetIndex;
    for (;;) {
        const auto screens = run.engine.displays();
        const auto* screen = screenWithID(screens, binding.targetDisplayID);
        if (screen && static_cast<std::int64_t>(screen->desktops.size()) >= position)
            break;
        auto creating = creator.create(binding.targetDisplayID, run.token);
        const auto created = co_await std::move(creating);
        run.session.result.createdDesktops += 1;
        run.host.addActivity("Desktop created",
                             desktopNames::desktop(name, created.index, shared) + " is ready.",
                             true);
    }
    const auto screens = run.engine.displays();
    if (const auto* screen = screenWithID(screens, binding.targetDisplayID)) {
        const auto desktop = std::ranges::find(screen->desktops, position, &Desktop::index);
        if (desktop != screen->desktops.end())
            co_return *desktop;
    }
    throw WynfoldError::message("The Desktop order changed. Try Restore again.");
}

// Where the plan's saved Desktops went so far.
struct BoundDesktops {
    SavedRestoreLayout layout;                     // what is remembered for these screens
    std::vector<SavedDesktopDestination> recorded; // the destinations of this run, in plan order
};

// Finds or creates the live Desktop of every binding in turn, recording each as it is found.
QCoro::Task<void> bindDesktops(RestoreRun& run, DesktopCreator& creator,
                               const DesktopRestorePlan& plan,
                               const std::optional<std::string>& session, BoundDesktops& bound) {
    for (const auto& binding : plan.bindings) {
        checkCancellation(run.token);
        Desktop target;
        if (binding.targetID) {
            target = existingDesktop(run, binding);
        } else {
            auto creating = createdDesktop(run, creator, binding);
            target = co_await std::move(creating);
        }
        if (run.engine.desktopSessionID() != session)
            throw WynfoldError::message(desktopServiceRestarted);

        const SavedDesktopDestination destination{.source = binding.source,
                                                  .displayID = target.displayID,
                                                  .desktopID = target.id,
                                                  .desktopUUID = target.uuid,
                                                  .sessionID = session,
                                                  .preservesOrdinal = binding.preservesOrdinal};
        std::erase_if(bound.layout.destinations, [&](const SavedDesktopDestination& earlier) {
            return earlier.source == binding.source;
        });
        bound.layout.destinations.push_back(destination);
        bound.recorded.push_back(destination);
    }
}

// Binds every saved Desktop of the plan to a live one, creating the missing ones, and remembers
// the layout; answers the destinations in plan order.
QCoro::Task<std::vector<SavedDesktopDestination>>
preparePortableDesktops(RestoreRun& run, const SavedSetup& setup, const DesktopRestorePlan& plan,
                        const std::map<std::string, std::string>& screenMapping) {
    const auto session = checkDesktopPlan(run, plan);
    if (plan.creationCount() > 0)
        run.host.updateRestoreProgress([](RestoreProgress& progress) {
            progress.overlayPhase = RestoreOverlayPhase::changingDesktops;
        });
    DesktopCreator creator(run.engine);
    BoundDesktops bound{.layout = SavedRestoreLayout::make(run.sortedScreenIDs(), screenMapping,
                                                           rememberedDestinations(run, setup))};

    std::optional<CaughtFailure> failure;
    try {
        auto binding = bindDesktops(run, creator, plan, session, bound);
        co_await std::move(binding);
    } catch (...) {
        failure = CaughtFailure::current();
    }
    // What was learnt is kept even when a later binding failed; a failed write wins.
    if (!bound.recorded.empty()) {
        try {
            RestoreMemory(run.host, run.engine).persistRestoreLayout(bound.layout, setup.id);
        } catch (...) {
            failure = CaughtFailure::current();
        }
    }
    auto finishing = creator.finish();
    const auto overviewFailure = co_await std::move(finishing);
    if (overviewFailure) {
        run.host.addActivity("The workspace overview needs attention", *overviewFailure, false);
        if (failure)
            failure->raise();
        throw WynfoldError::message(*overviewFailure);
    }
    if (failure)
        failure->raise();

    checkCancellation(run.token);
    run.host.updateRestoreProgress([](RestoreProgress& progress) { progress.preparation.reset(); });
    run.refresh();
    co_return bound.recorded;
}

// The prepared entry of a matched window: the saved entry with the live window's number,
// process and launch and the live Desktop its saved Desktop went to.
PreparedRestoreAssignment preparedEntry(const SavedAssignment& assignment, const AppWindow& window,
                                        const Display& screen, const Desktop& desktop) {
    auto moved = assignment;
    moved.id = window.id;
    moved.pid = window.pid;
    moved.launchDate = window.launchDate;
    moved.displayID = screen.id;
    moved.desktopID = desktop.id;
    moved.desktopIndex = desktop.index;
    moved.desktopUUID = desktop.uuid;
    moved.desktopSessionID = screen.sessionID;
    return PreparedRestoreAssignment{.sourceID = assignment.id, .assignment = std::move(moved)};
}

// A window that gets another size than it was saved with on this screen is noted.
void noteFittedWindow(RestoreHost& host, const SavedAssignment& assignment, const AppWindow& window,
                      const Display& screen) {
    if (!assignment.windowSize)
        return;
    const auto geometry = Placement::geometryForRestore(
        assignment.windowSize, assignment.windowPlacement, window.frame.size, screen.usableFrame);
    if (geometry && (std::abs(geometry->size.width - assignment.windowSize->width) > 1 ||
                     std::abs(geometry->size.height - assignment.windowSize->height) > 1))
        host.addActivity(assignment.appName + " fitted to screen",
                         "The window fits this screen. Its original arrangement stays saved.",
                         std::nullopt);
}

} // namespace

QCoro::Task<PreparedRestore>
prepareMatchedWindows(RestoreRun& run, SavedSetup setup, std::map<std::uint32_t, AppWindow> live,
                      std::map<std::string, std::string> screenMapping) {
    std::set<std::uint32_t> eligible;
    for (const auto& entry : live)
        eligible.insert(entry.first);
    std::vector<DesktopInventory> screens;
    for (const auto& display : run.desktop.displays())
        screens.push_back(display.inventory());
    const DesktopRestorePlan plan(setup.assignments, eligible, screens, screenMapping,
                                  rememberedDestinations(run, setup));

    auto preparing = preparePortableDesktops(run, setup, plan, screenMapping);
    const auto destinations = co_await std::move(preparing);

    // The screens were read again at the end of Desktop preparation and hold the new Desktops.
    PreparedRestore prepared{.screenMapping = screenMapping};
    for (const auto& assignment : setup.assignments) {
        const auto window = live.find(assignment.id);
        if (window == live.end())
            continue;
        const auto source = SavedDesktopKey::of(assignment);
        const auto destination =
            std::ranges::find(destinations, source, &SavedDesktopDestination::source);
        if (destination == destinations.end())
            continue;
        const auto* screen = screenWithID(run.desktop.displays(), destination->displayID);
        if (!screen)
            continue;
        const auto desktop =
            std::ranges::find(screen->desktops, destination->desktopID, &Desktop::id);
        if (desktop == screen->desktops.end())
            continue;
        prepared.entries.push_back(preparedEntry(assignment, window->second, *screen, *desktop));
        noteFittedWindow(run.host, assignment, window->second, *screen);
    }
    if (prepared.entries.size() != live.size())
        throw WynfoldError::message("A destination changed. Try Restore again.");
    prepared.screenIDs = run.sortedScreenIDs();
    prepared.desktopSessionID = run.engine.desktopSessionID();
    co_return prepared;
}

} // namespace wynfold
