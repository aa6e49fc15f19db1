// Adding, visiting and removing Desktops, closing an overview, and the final close of Mission
// Control. Each operation checks that the screens are what its caller expects, acts once, and
// waits for the window server to confirm. A confirmation runs shielded: once a button has been
// pressed, the wait for its effect runs to its end even when the caller is stopped.
#include "Platform/Accessibility/AXNames.h"
#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Runtime/Shielded.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Planning/DesktopTransitionObservation.h"

#include <algorithm>

namespace wynfold {
namespace {

using platform::seconds;

// The window server allows 16 Desktops per screen.
constexpr std::size_t mostDesktopsBeforeAdding = 15;
// The first check comes at once and a pause precedes each later one, so a confirmation waits 39
// times 0.1 s, about 3.9 s, before it gives up.
constexpr int confirmationChecks = 40;
constexpr auto confirmationStep = seconds(0.1);
constexpr int visitAttempts = 3;
constexpr auto pauseBetweenVisits = seconds(0.35);
// The overview animates in; its buttons do not answer until it has settled.
constexpr auto settleAfterOpening = seconds(0.35);
// Twenty tries, 0.1 s apart, give the bar about two seconds to agree with the window server's
// list.
constexpr int buttonTries = 20;
constexpr auto buttonStep = seconds(0.1);
constexpr double switchQuietPeriod = 0.25;

const char* const selectionFailed =
    "The workspace overview could not select this Desktop. Open it once, then try Restore again.";
const char* const switchUnconfirmed =
    "This desktop environment did not confirm the Desktop switch after "
    "retrying. Try Restore again once the Desktop is ready.";
const char* const desktopsChangedBeforeRemoval =
    "The screens or Desktops changed. Extra Desktops were kept. Try Restore again.";
const char* const layoutChangedBeforeRemoval =
    "The Desktop layout changed before cleanup. Extra Desktops were kept.";

// The one failure that a visit retries by itself; it never leaves the visit.
struct DesktopSelectionError {
    // The sentence the user gets if the last attempt fails as well; until then it is dropped.
    std::string notReady;
};

bool holds(const Display& screen, std::uint64_t spaceID) {
    return std::any_of(screen.desktops.begin(), screen.desktops.end(),
                       [&](const Desktop& desktop) { return desktop.id == spaceID; });
}

// Absent when no Desktop is marked current. An absent value never equals an id, so comparisons
// with a Desktop's id are then simply false.
std::optional<std::uint64_t> currentDesktop(const Display& screen) {
    for (const auto& desktop : screen.desktops)
        if (desktop.isCurrent)
            return desktop.id;
    return std::nullopt;
}

// A screen that is missing and one without Desktops both give an empty set, so callers that must
// tell them apart also ask the map with `contains`.
std::set<std::uint64_t> idsIn(const DesktopCreator::InventoryMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? std::set<std::uint64_t>{} : found->second;
}

// Where every screen shows one set of workspaces: the pressed screen lost exactly the removed
// Desktop, and every other screen lost exactly one of its own.
bool lostOneDesktopEach(const DesktopCreator::InventoryMap& before,
                        const DesktopCreator::InventoryMap& now, const std::string& displayID,
                        std::uint64_t spaceID) {
    if (now.size() != before.size())
        return false;
    // Say screen A had 1, 2, 3 and B had 11, 12, 13, and Desktop 3 was removed on A. A with 1, 2
    // and B with 11, 12 passes; B still with all three does not, nor does A with 1, 3.
    for (const auto& [screenID, ids] : before) {
        const auto current = idsIn(now, screenID);
        // One fewer id, with all the remaining ones known from before, means that exactly one went
        // and none was added. The `contains` test matters for a screen that had a single Desktop:
        // if it were disconnected, its empty set would otherwise look like the loss of one.
        if (!now.contains(screenID) || current.size() + 1 != ids.size() ||
            !std::includes(ids.begin(), ids.end(), current.begin(), current.end()))
            return false;
        if (screenID == displayID && current.contains(spaceID))
            return false;
    }
    return true;
}

} // namespace

// MARK: adding a Desktop

QCoro::Task<Desktop> DesktopCreator::create(std::string displayID, std::stop_token token) {
    checkCancellation(token);
    if (!isTrusted())
        throw WynfoldError::message("Allow window access before creating Desktops.");
    if (!desktopsAreSeparate())
        throw WynfoldError::message("Give each screen its own Desktops in your window manager’s "
                                    "workspace settings before creating Desktops across screens.");
    const auto number = screenNumber(displayID);
    const auto screen = display(displayID);
    if (!number || !screen || screen->desktops.empty())
        throw WynfoldError::message(
            "The saved screen is disconnected or its Desktops are unavailable.");
    // A screen with 15 Desktops may still get its sixteenth; one with 16 is refused here, before
    // the overview opens.
    if (screen->desktops.size() > mostDesktopsBeforeAdding)
        throw WynfoldError::message("This screen already has 16 Desktops. Remove an unused Desktop "
                                    "in the workspace overview, then try Restore again.");
    // The ids from before the overview opens. They are compared again just before the press,
    // because opening it and finding the button take time in which the user may change the
    // Desktops.
    std::set<std::uint64_t> seen;
    for (const auto& desktop : screen->desktops)
        seen.insert(desktop.id);

    co_await openMissionControl(token);
    const auto add = co_await addButton(*number, token);

    checkCancellation(token);
    const auto enabled = platform::asBooleanNumber(attribute(add, platform::ax::enabled));
    // Permission, screen number and button state are read again after the waits. An enabled state
    // that cannot be read is absent, not true, and so refuses as well.
    if (!isTrusted() || screenNumber(displayID) != number || enabled != true)
        throw WynfoldError::message("The workspace overview cannot add a Desktop on this screen. "
                                    "Check window access and the Desktop limit, then try again.");
    // Covers every screen, not just this one, because the confirmation also checks that the others
    // stayed as they were. Nothing suspends between this reading and the press, so it is the
    // baseline for recognising the new Desktop.
    auto before = inventory();
    if (!before.contains(displayID) || before[displayID] != seen)
        throw WynfoldError::message("The Desktops changed while preparing Restore. Try again.");
    if (!perform(add, platform::ax::press))
        throw WynfoldError::message(
            "This desktop environment could not add the Desktop. Open the workspace "
            "overview to check the screen, then try Restore again.");

    // The token is ignored on purpose: after the press a Desktop may appear at any moment, and
    // leaving early would lose track of it. The id and the baseline are captured by copy and
    // passed on by value, so the confirmation has its own.
    const auto confirmation = [this, displayID, before](std::stop_token) {
        return confirmCreation(displayID, before);
    };
    co_return co_await runShielded(confirmation);
}

QCoro::Task<Desktop> DesktopCreator::confirmCreation(std::string displayID, InventoryMap before) {
    const auto& pressedBefore = before[displayID];
    // Where every screen shows one set of workspaces, the new Desktop appears on each screen;
    // the other screens then may gain Desktops too, but never lose one.
    const bool coupled = desktopChangesApplyToEveryScreen();
    for (int check = 0; check < confirmationChecks; ++check) {
        if (check > 0)
            co_await sleep(clock(), confirmationStep, std::stop_token{});
        const auto now = inventory();
        bool sameScreens = now.size() == before.size();
        // Without coupling, the other screens must hold exactly the same ids. With it, A going
        // from 1, 2 to 1, 2, 3 while B goes from 11, 12 to 11, 12, 13 is fine, but B losing 11 is
        // not. The pressed screen may only gain in both cases.
        for (const auto& [screenID, ids] : before) {
            if (!sameScreens)
                break;
            const auto current = idsIn(now, screenID);
            const bool kept =
                screenID == displayID || coupled
                    ? std::includes(current.begin(), current.end(), ids.begin(), ids.end())
                    : current == ids;
            sameScreens = now.contains(screenID) && kept;
        }
        if (!sameScreens)
            throw WynfoldError::message(
                "The screen setup changed during Desktop creation. Restore stopped; check the "
                "workspace overview before trying again.");
        std::vector<std::uint64_t> added;
        for (const auto id : idsIn(now, displayID))
            if (!pressedBefore.contains(id))
                added.push_back(id);
        // With two or more new ids nothing tells which one this press produced, so none is
        // returned.
        if (added.size() > 1)
            throw WynfoldError::message("More than one Desktop appeared during Restore. Check the "
                                        "workspace overview, then try again.");
        if (added.empty())
            continue;
        // The inventory holds only ids, so the full Desktop comes from a second reading. If the
        // Desktop is not in that one, the loop goes on to the next check.
        if (const auto screen = display(displayID))
            for (const auto& desktop : screen->desktops)
                if (desktop.id == added.front())
                    co_return desktop;
    }
    // The press was accepted before this point, so the Desktop may still turn up later; the
    // sentence warns against simply trying again.
    throw WynfoldError::message(
        "This desktop environment did not confirm the new Desktop. Check the workspace "
        "overview before retrying; a Desktop may still have been added.");
}

// MARK: visiting a Desktop

QCoro::Task<void> DesktopCreator::visit(std::uint64_t spaceID, std::string displayID,
                                        std::stop_token token) {
    checkCancellation(token);
    for (int attempt = 1;; ++attempt) {
        // C++ does not allow `co_await` inside a catch handler, so the reason is carried out of it
        // and the overview is closed afterwards. Only `DesktopSelectionError` leads to another
        // attempt; other errors go straight to the caller.
        std::string notReady;
        try {
            co_await visitOnce(spaceID, displayID, token);
            // The shielded wait in `visitOnce` ignores a stop, so one that came during it is
            // noticed here, even though the switch itself succeeded.
            checkCancellation(token);
            co_return;
        } catch (const DesktopSelectionError& error) {
            notReady = error.notReady;
        }
        // The overview may be half-way; close it before the next attempt opens it afresh.
        const auto closing = co_await finish();
        // Checked only after closing, so a stop does not leave the half-open overview behind, and
        // before the errors below, so the caller sees the cancellation rather than a failure
        // message.
        checkCancellation(token);
        if (closing)
            throw WynfoldError::message(*closing);
        // Tested after `finish()`, so the overview is also closed following the third and last
        // failure.
        if (attempt == visitAttempts)
            throw WynfoldError::message(notReady);
        count("desktop_switch_retries");
        co_await sleep(clock(), pauseBetweenVisits, token);
        checkCancellation(token);
    }
}

QCoro::Task<void> DesktopCreator::visitOnce(std::uint64_t spaceID, std::string displayID,
                                            std::stop_token token) {
    checkCancellation(token);
    const auto number = screenNumber(displayID);
    // Missing permission or an unknown number leaves the screen absent, so one refusal covers all
    // cases. Past that refusal `number` is known to hold a value, which the dereference further
    // down relies on.
    const auto screen = isTrusted() && number ? display(displayID) : std::nullopt;
    if (!screen || !holds(*screen, spaceID))
        throw WynfoldError::message("The Desktop needed to access this window is unavailable.");
    // Nothing needs pressing, but an overview this driver opened earlier may still cover the
    // Desktop. `finish()` closes it, and does nothing when this driver has none open.
    if (currentDesktop(*screen) == spaceID) {
        if (const auto closing = co_await finish())
            throw WynfoldError::windowNotReady(*closing);
        co_return;
    }

    co_await openMissionControl(token);
    co_await sleep(clock(), settleAfterOpening, token);
    bool pressed = false;
    for (int attempt = 0; attempt < buttonTries && !pressed; ++attempt) {
        checkCancellation(token);
        // Root and button are looked up on each try, since the button stays absent until the bar
        // and the window server list the same number of Desktops. A button that is found but
        // refuses the press ends the attempt at once; `visit` then starts over with a new
        // overview.
        const auto root = missionControl();
        const auto button = root ? desktopButton(spaceID, displayID, *number, *root) : std::nullopt;
        if (button) {
            if (!perform(*button, platform::ax::press))
                throw DesktopSelectionError{selectionFailed};
            pressed = true;
        } else {
            co_await sleep(clock(), buttonStep, token);
        }
    }
    if (!pressed)
        throw DesktopSelectionError{selectionFailed};

    const auto confirmation = [this, spaceID, displayID](std::stop_token) {
        return confirmSwitch(spaceID, displayID);
    };
    const bool switched = co_await runShielded(confirmation);
    // Thrown before the flag is cleared, so that `visit` still closes the overview through
    // `finish()` before it tries again.
    if (!switched)
        throw DesktopSelectionError{switchUnconfirmed};
    // Pressing a Desktop closes the overview.
    openedMissionControl_ = false;
}

// Succeeds when the wanted Desktop is current and the overview is gone, as judged by one
// observation kept across all checks. A timeout is returned as false rather than thrown, so that
// `visitOnce` can turn it into the error that is retried.
QCoro::Task<bool> DesktopCreator::confirmSwitch(std::uint64_t spaceID, std::string displayID) {
    const auto start = clock().now();
    DesktopTransitionObservation observation;
    for (int check = 0; check < confirmationChecks; ++check) {
        if (check > 0)
            co_await sleep(clock(), confirmationStep, std::stop_token{});
        const auto screen = display(displayID);
        const bool isCurrent = screen && currentDesktop(*screen) == spaceID;
        const bool overviewVisible = missionControl().has_value();
        const double elapsed = clock().now().secondsSince(start);
        if (observation.isReady(
                {.expectedDesktopIsCurrent = isCurrent, .overviewVisible = overviewVisible},
                elapsed, switchQuietPeriod))
            co_return true;
    }
    co_return false;
}

// MARK: removing an empty Desktop

QCoro::Task<DesktopOccupancy> DesktopCreator::removeEmpty(std::uint64_t spaceID,
                                                          std::string displayID,
                                                          std::set<std::uint64_t> keeping,
                                                          InventoryMap expectedInventory,
                                                          std::stop_token token) {
    checkCancellation(token);
    const auto refuse = [] { return WynfoldError::message(desktopsChangedBeforeRemoval); };
    // The caller's picture must match in full, on every screen, because the decision which
    // Desktops are extra was based on it. An empty `keeping` is refused too: there would be no
    // Desktop to fall back to.
    if (!isTrusted() || !desktopsAreSeparate() || inventory() != expectedInventory ||
        keeping.contains(spaceID) || keeping.empty())
        throw refuse();
    const auto number = screenNumber(displayID);
    const auto screen = number ? display(displayID) : std::nullopt;
    if (!screen || screen->desktops.size() < 2 || !holds(*screen, spaceID) ||
        !std::all_of(keeping.begin(), keeping.end(),
                     [&](std::uint64_t kept) { return holds(*screen, kept); }))
        throw refuse();
    // The result is dereferenced without a test for the end. That holds because `keeping` is not
    // empty and each of its ids was just found on this screen. With Desktops 4, 7, 9 and 7, 9
    // staying, the fallback for removing 4 is 7.
    const auto fallback =
        std::find_if(screen->desktops.begin(), screen->desktops.end(), [&](const Desktop& desktop) {
            return keeping.contains(desktop.id);
        })->id;

    // Asked before anything visible happens, so a Desktop that is in use or cannot be checked
    // causes no switch and opens no overview.
    if (const auto occupancy = workspaceOccupancy(spaceID, displayID, keeping);
        occupancy != DesktopOccupancy::empty)
        co_return occupancy;
    // Removing the Desktop on screen would leave the screen on whichever Desktop Mission
    // Control picks; show one that stays first.
    if (currentDesktop(*screen) == spaceID)
        co_await visit(fallback, displayID, token);

    // After a visit this opens the overview anew, since the switch closed it. If it is still open
    // from an earlier removal by the same driver, it is used again.
    co_await openMissionControl(token);
    co_await sleep(clock(), settleAfterOpening, token);
    for (int attempt = 0; attempt < buttonTries; ++attempt) {
        checkCancellation(token);
        // The same lookup by position as in `desktopButton`, but done here so that the order it
        // was based on is kept and can be compared again just before the removal.
        const auto spaceIDs = engine_.allSpaceIDs(displayID);
        const auto position = std::find(spaceIDs.begin(), spaceIDs.end(), spaceID);
        const auto root = missionControl();
        const auto buttons = root ? spaceButtons(*root, *number) : std::nullopt;
        // Only this mismatch is retried. Once a button has been matched, each path below ends the
        // operation, so the removal is requested at most once.
        if (position == spaceIDs.end() || !buttons || buttons->size() != spaceIDs.size()) {
            co_await sleep(clock(), buttonStep, token);
            continue;
        }
        const auto& button = (*buttons)[static_cast<std::size_t>(position - spaceIDs.begin())];

        const auto actions = actionNames(button);
        if (!actions || std::find(actions->begin(), actions->end(), platform::ax::removeDesktop) ==
                            actions->end())
            throw WynfoldError::message(
                "This desktop environment does not offer removal for this Desktop. It was kept.");
        const auto now = display(displayID);
        // The button was picked by position, so the order must be unchanged as well, fullscreen
        // Desktops included; the inventory alone would miss a reordering. The Desktop must not
        // have become the current one in the meantime either.
        if (inventory() != expectedInventory || screenNumber(displayID) != number ||
            engine_.allSpaceIDs(displayID) != spaceIDs || !now || currentDesktop(*now) == spaceID ||
            !isTrusted())
            throw WynfoldError::message(layoutChangedBeforeRemoval);
        // A window may have arrived while the overview opened.
        if (const auto occupancy = workspaceOccupancy(spaceID, displayID, keeping);
            occupancy != DesktopOccupancy::empty)
            co_return occupancy;
        if (!perform(button, platform::ax::removeDesktop))
            throw WynfoldError::message(
                "This desktop environment could not remove this Desktop. Check the "
                "workspace overview before trying again.");

        const auto confirmation = [this, spaceID, displayID, expectedInventory](std::stop_token) {
            return confirmRemoval(spaceID, displayID, expectedInventory);
        };
        // If the removal is not confirmed this throws, so `empty` is returned only after the
        // window server has dropped the Desktop.
        co_await runShielded(confirmation);
        co_return DesktopOccupancy::empty;
    }
    throw WynfoldError::message(
        "Wynfold could not identify this Desktop’s removal control. It was kept.");
}

DesktopOccupancy DesktopCreator::workspaceOccupancy(std::uint64_t spaceID,
                                                    const std::string& displayID,
                                                    const std::set<std::uint64_t>& keeping) {
    if (!desktopChangesApplyToEveryScreen())
        return engine_.desktopOccupancy(spaceID, keeping);
    const auto screens = engine_.displays();
    const auto own = std::ranges::find(screens, displayID, &Display::id);
    if (own == screens.end())
        return DesktopOccupancy::unavailable;
    // Gives the number of Desktops when the id is not on this screen, which is why results are
    // compared with the size before they serve as an index.
    const auto positionOf = [&](std::uint64_t id) {
        return static_cast<std::size_t>(std::ranges::find(own->desktops, id, &Desktop::id) -
                                        own->desktops.begin());
    };
    const auto position = positionOf(spaceID);
    if (position == own->desktops.size())
        return DesktopOccupancy::unavailable;
    // The workspace's Desktops, and those of the workspaces that stay, on every screen.
    std::set<std::uint64_t> twins;
    // With 1, 2, 3 on this screen and 11, 12, 13 on the other, removing 3 while 1 stays gives
    // position 2, twins 3 and 13, and kept 1 and 11. The equal sizes checked in the loop keep
    // these indexes in range.
    std::set<std::uint64_t> kept;
    for (const auto& screen : screens) {
        // Screens that list their workspaces differently cannot be matched up.
        if (screen.desktops.size() != own->desktops.size())
            return DesktopOccupancy::unavailable;
        twins.insert(screen.desktops[position].id);
        for (const auto id : keeping)
            if (const auto keptPosition = positionOf(id); keptPosition < own->desktops.size())
                kept.insert(screen.desktops[keptPosition].id);
    }
    // An occupied twin settles the answer at once, but one that cannot be checked is only
    // remembered, because a later twin may still prove occupied. `empty` therefore needs each twin
    // to be found empty.
    bool unverified = false;
    for (const auto twin : twins) {
        const auto occupancy = engine_.desktopOccupancy(twin, kept);
        if (occupancy == DesktopOccupancy::occupied)
            return occupancy;
        unverified = unverified || occupancy == DesktopOccupancy::unavailable;
    }
    return unverified ? DesktopOccupancy::unavailable : DesktopOccupancy::empty;
}

QCoro::Task<void> DesktopCreator::confirmRemoval(std::uint64_t spaceID, std::string displayID,
                                                 InventoryMap expectedInventory) {
    // The state to wait for: the expected inventory without the one id, and with the other screens
    // untouched. Removing 3 from a screen with 1, 2, 3 waits for 1, 2.
    auto removed = expectedInventory;
    removed[displayID].erase(spaceID);
    const bool coupled = desktopChangesApplyToEveryScreen();
    for (int check = 0; check < confirmationChecks; ++check) {
        if (check > 0)
            co_await sleep(clock(), confirmationStep, std::stop_token{});
        const auto now = inventory();
        if (now == removed ||
            (coupled && lostOneDesktopEach(expectedInventory, now, displayID, spaceID)))
            co_return;
        // Neither the wanted state nor the old one, so something else changed too and waiting
        // longer would prove nothing. An unchanged inventory just means that the removal has not
        // shown yet.
        if (now != expectedInventory)
            throw WynfoldError::message("The Desktop layout changed during cleanup. Check the "
                                        "workspace overview before trying again.");
    }
    throw WynfoldError::message(
        "This desktop environment did not confirm Desktop removal. Check the workspace "
        "overview before retrying; it may already be removed.");
}

// MARK: closing overviews

QCoro::Task<void> DesktopCreator::ensureDesktopVisible(std::stop_token token) {
    checkCancellation(token);
    if (!missionControl())
        co_return;
    // Counted only when an overview is really showing, not on each call.
    count("overview_dismissals");
    co_await dismissShielded();
    checkCancellation(token);
}

QCoro::Task<void> DesktopCreator::dismissShielded() {
    // Drops the token it is given, as `dismissOverview` takes none. The function object is a local
    // of this coroutine and so lives until the shielded run has been awaited.
    const auto dismissal = [this](std::stop_token) { return dismissOverview(); };
    co_await runShielded(dismissal);
}

QCoro::Task<std::optional<std::string>> DesktopCreator::finish() {
    if (!openedMissionControl_)
        co_return std::nullopt;
    std::optional<std::string> failure;
    try {
        co_await dismissShielded();
        // Cleared only after the overview was seen to close. After a failure the flag stays set,
        // so `openedOverview()` remains true and a later `finish()` tries again.
        openedMissionControl_ = false;
    } catch (const WynfoldError& error) {
        // The error becomes a returned sentence, so callers such as `visit` can finish their own
        // checks first and then decide how to report it.
        failure = error.description();
    }
    co_return failure;
}

} // namespace wynfold
