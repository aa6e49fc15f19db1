// Matched windows made ready to move: each gets the live Desktop its saved Desktop goes to on
// the connected screens. Missing Desktops are created through Mission Control, one at a time,
// until the screen has the position the plan asks for; where every screen shares its Desktops a
// creation on one screen also serves the others, which is why the screens are read again before
// each creation. Where the saved Desktops went is remembered for this combination of screens.
#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Placement/Placement.h"
#include "WynfoldCore/Planning/DesktopRestorePlan.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace wynfold {
namespace {

// The window server allows 16 Desktops per screen.
constexpr std::int64_t mostDesktops = 16;

const char* const tooManyDesktops =
    "This setup needs more Desktops than this desktop can create on this screen.";
const char* const desktopServiceRestarted =
    "This desktop restarted its Desktop service. Try Restore again to refresh the destinations.";

bool hasCreatablePosition(const DesktopBinding& binding) {
    return binding.targetIndex && *binding.targetIndex >= 1 && *binding.targetIndex <= mostDesktops;
}

const Display* screenWithID(const std::vector<Display>& screens, const std::string& id) {
    const auto found = std::ranges::find(screens, id, &Display::id);
    return found == screens.end() ? nullptr : &*found;
}

} // namespace

WindowMatchPlan WynfoldModel::windowMatches(const SavedSetup& setup) const {
    std::vector<RestoreWindow> identities;
    for (const auto& window : ordinaryWindows())
        identities.push_back(window.restoreIdentity());
    return WindowMatchPlan::make(setup.assignments, identities, {}, {});
}

std::vector<AppWindow> WynfoldModel::remainingWindows(const RestoreSession& session) const {
    auto windows = ordinaryWindows();
    std::erase_if(windows, [&](const AppWindow& window) {
        const auto identity = window.restoreIdentity();
        return std::ranges::any_of(session.queue.attempted(), [&](const auto& claim) {
            return claim.second.hasSameIdentity(identity);
        });
    });
    return windows;
}

QCoro::Task<PreparedRestore>
WynfoldModel::prepareMatchedWindows(SavedSetup setup, std::map<std::uint32_t, AppWindow> live,
                                    std::map<std::string, std::string> screenMapping,
                                    RestoreSession& session, std::stop_token token) {
    // The stored version carries what this run already remembered.
    const auto stored = std::ranges::find(setups_, setup.id, &SavedSetup::id);
    const SavedSetup current = stored == setups_.end() ? setup : *stored;
    const auto remembered = ScreenMatching::rememberedLayout(current, connectedScreens());
    std::set<std::uint32_t> eligible;
    for (const auto& entry : live)
        eligible.insert(entry.first);
    std::vector<DesktopInventory> screens;
    for (const auto& display : displays_)
        screens.push_back(display.inventory());
    const DesktopRestorePlan plan(setup.assignments, eligible, screens, screenMapping,
                                  remembered ? remembered->destinations
                                             : std::vector<SavedDesktopDestination>{});

    auto preparing =
        preparePortableDesktops(setup, plan, screenMapping, session.result, std::move(token));
    const auto destinations = co_await std::move(preparing);

    // `displays_` was refreshed at the end of Desktop preparation and holds the new Desktops.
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
        const auto* screen = screenWithID(displays_, destination->displayID);
        if (!screen)
            continue;
        const auto desktop =
            std::ranges::find(screen->desktops, destination->desktopID, &Desktop::id);
        if (desktop == screen->desktops.end())
            continue;

        auto moved = assignment;
        moved.id = window->second.id;
        moved.pid = window->second.pid;
        moved.launchDate = window->second.launchDate;
        moved.displayID = screen->id;
        moved.desktopID = desktop->id;
        moved.desktopIndex = desktop->index;
        moved.desktopUUID = desktop->uuid;
        moved.desktopSessionID = screen->sessionID;
        prepared.entries.push_back({.sourceID = assignment.id, .assignment = std::move(moved)});

        if (!assignment.windowSize)
            continue;
        const auto geometry =
            Placement::geometryForRestore(assignment.windowSize, assignment.windowPlacement,
                                          window->second.frame.size, screen->usableFrame);
        if (geometry && (std::abs(geometry->size.width - assignment.windowSize->width) > 1 ||
                         std::abs(geometry->size.height - assignment.windowSize->height) > 1))
            add(assignment.appName + " fitted to screen",
                "The window fits this screen. Its original arrangement stays saved.", std::nullopt);
    }
    if (prepared.entries.size() != live.size())
        throw WynfoldError::message("A destination changed. Try Restore again.");
    prepared.screenIDs = sortedScreenIDs();
    prepared.desktopSessionID = engine_->desktopSessionID();
    co_return prepared;
}

QCoro::Task<std::vector<SavedDesktopDestination>>
WynfoldModel::preparePortableDesktops(SavedSetup setup, DesktopRestorePlan plan,
                                      std::map<std::string, std::string> screenMapping,
                                      RestoreResult& result, std::stop_token token) {
    for (const auto& binding : plan.bindings)
        if (!binding.targetID && !hasCreatablePosition(binding))
            throw WynfoldError::message(tooManyDesktops);
    // Space ids mean something only within one session of the Desktop service.
    const auto session = engine_->desktopSessionID();
    for (const auto& display : displays_)
        if (display.sessionID != session)
            throw WynfoldError::message(desktopServiceRestarted);

    if (plan.creationCount() > 0)
        updateRestoreProgress([](RestoreProgress& progress) {
            progress.overlayPhase = RestoreOverlayPhase::changingDesktops;
        });
    DesktopCreator creator(*engine_);
    const auto stored = std::ranges::find(setups_, setup.id, &SavedSetup::id);
    const auto remembered = ScreenMatching::rememberedLayout(
        stored == setups_.end() ? setup : *stored, connectedScreens());
    auto layout = SavedRestoreLayout::make(sortedScreenIDs(), screenMapping,
                                           remembered ? remembered->destinations
                                                      : std::vector<SavedDesktopDestination>{});

    std::vector<SavedDesktopDestination> recorded;
    std::exception_ptr pending;
    try {
        for (const auto& binding : plan.bindings) {
            checkCancellation(token);
            std::optional<Desktop> target;
            if (!binding.targetID) {
                const auto* named = screenWithID(displays_, binding.targetDisplayID);
                const std::string name = named ? named->name : "screen";
                updateRestoreProgress([&](RestoreProgress& progress) {
                    progress.preparation = "Preparing Desktops on " + name + "…";
                });
                if (!hasCreatablePosition(binding))
                    throw WynfoldError::message(tooManyDesktops);
                const auto position = *binding.targetIndex;
                while (true) {
                    const auto screens = engine_->displays();
                    const auto* screen = screenWithID(screens, binding.targetDisplayID);
                    if (screen && static_cast<std::int64_t>(screen->desktops.size()) >= position)
                        break;
                    auto creating = creator.create(binding.targetDisplayID, token);
                    const auto created = co_await std::move(creating);
                    result.createdDesktops += 1;
                    add("Desktop created",
                        name + " · Desktop " + std::to_string(created.index) + " is ready.", true);
                }
                const auto screens = engine_->displays();
                const auto* screen = screenWithID(screens, binding.targetDisplayID);
                if (screen) {
                    const auto desktop =
                        std::ranges::find(screen->desktops, position, &Desktop::index);
                    if (desktop != screen->desktops.end())
                        target = *desktop;
                }
                if (!target)
                    throw WynfoldError::message("The Desktop order changed. Try Restore again.");
            } else {
                const auto screens = engine_->displays();
                const auto* screen = screenWithID(screens, binding.targetDisplayID);
                if (screen) {
                    const auto desktop =
                        std::ranges::find(screen->desktops, *binding.targetID, &Desktop::id);
                    if (desktop != screen->desktops.end())
                        target = *desktop;
                }
                if (!target)
                    throw WynfoldError::message(
                        "A destination changed while preparing Restore. Try again.");
            }
            if (engine_->desktopSessionID() != session)
                throw WynfoldError::message(desktopServiceRestarted);

            const SavedDesktopDestination destination{.source = binding.source,
                                                      .displayID = target->displayID,
                                                      .desktopID = target->id,
                                                      .desktopUUID = target->uuid,
                                                      .sessionID = session,
                                                      .preservesOrdinal = binding.preservesOrdinal};
            std::erase_if(layout.destinations, [&](const SavedDesktopDestination& earlier) {
                return earlier.source == binding.source;
            });
            layout.destinations.push_back(destination);
            recorded.push_back(destination);
        }
    } catch (...) {
        pending = std::current_exception();
    }

    // What was learnt is kept even when a later binding failed; a failed write wins.
    if (!recorded.empty()) {
        try {
            persistRestoreLayout(layout, setup.id);
        } catch (...) {
            pending = std::current_exception();
        }
    }
    auto finishing = creator.finish();
    const auto failure = co_await std::move(finishing);
    if (failure) {
        add("Mission Control needs attention", *failure, false);
        if (pending)
            std::rethrow_exception(pending);
        throw WynfoldError::message(*failure);
    }
    if (pending)
        std::rethrow_exception(pending);

    checkCancellation(token);
    updateRestoreProgress([](RestoreProgress& progress) { progress.preparation.reset(); });
    refresh(true);
    co_return recorded;
}

} // namespace wynfold
