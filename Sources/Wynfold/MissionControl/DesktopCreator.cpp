// Finding, opening and closing the workspace overview, and the lookups that every Desktop
// operation shares. Nothing is cached: the overview rebuilds its elements whenever it opens or
// changes.
#include "Wynfold/MissionControl/DesktopCreator.h"

#include "Platform/Accessibility/AXNames.h"
#include "Platform/Workspace/WindowManagerApp.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Planning/DesktopTransitionObservation.h"

#include <algorithm>

namespace wynfold {
namespace {

using platform::AXElement;
using platform::AXElementList;
using platform::seconds;

// With a tenth of a second between checks, the overview gets about three seconds to show, plus the
// time spent reading the tree.
constexpr int openChecks = 30;
constexpr auto openStep = seconds(0.1);
constexpr int addButtonTries = 30;
constexpr auto addButtonStep = seconds(0.1);
// 60 polls of 0.05 s give about 3 s for closing, far more than the quiet period of 0.25 s, which
// spans about five polls.
constexpr int dismissalPolls = 60;
constexpr auto dismissalStep = seconds(0.05);
constexpr double quietPeriod = 0.25;

} // namespace

// Every error becomes an absent value, so callers cannot tell a missing attribute from an element
// that is gone or too slow to answer. The lookups built on this treat all of these as "not there".
std::optional<platform::AXValue> DesktopCreator::attribute(const AXElement& element,
                                                           const char* name) {
    auto& accessibility = engine_.backend().accessibility();
    accessibility.setMessagingTimeout(element, messagingTimeout);
    auto result = accessibility.copyAttributeValue(element, name);
    if (result.error != platform::AXError::success)
        return std::nullopt;
    return std::move(result.value);
}

std::optional<std::string> DesktopCreator::identifier(const AXElement& element) {
    return platform::as<std::string>(attribute(element, platform::ax::identifier));
}

std::vector<AXElement> DesktopCreator::children(const AXElement& element) {
    return platform::as<AXElementList>(attribute(element, platform::ax::children))
        .value_or(AXElementList{});
}

std::optional<AXElement> DesktopCreator::child(const AXElement& parent, const char* wanted) {
    // An identifier that could not be read is absent and never equals `wanted`, so such a child is
    // passed over and the search goes on.
    for (const auto& candidate : children(parent))
        if (identifier(candidate) == wanted)
            return candidate;
    return std::nullopt;
}

DesktopVisits::Factory DesktopCreator::visitsFor(WindowEngine& engine) {
    // The factory holds the engine by reference, so the engine must outlive the factory as well as
    // each driver made by it.
    return [&engine]() -> std::unique_ptr<DesktopVisits> {
        return std::make_unique<DesktopCreator>(engine);
    };
}

std::optional<AXElement> DesktopCreator::missionControl() {
    const auto docks = engine_.backend().workspace().runningApplicationsWithBundleIdentifier(
        platform::dockBundleID);
    // Without a running window-manager app the answer is the same as for a closed overview. The
    // check also has to come before `front()`, which needs a non-empty list.
    if (docks.empty())
        return std::nullopt;
    const auto dock = engine_.backend().accessibility().applicationElement(docks.front().pid);
    return child(dock, "mc");
}

std::optional<std::uint32_t> DesktopCreator::screenNumber(const std::string& displayID) {
    auto& screens = engine_.backend().screens();
    for (const auto& screen : screens.connectedScreens()) {
        if (!screen.screenNumber)
            continue;
        // Callers know a screen by its UUID, while the overview's elements carry the platform's
        // number; this is the bridge between the two. `create` and `removeEmpty` look the number
        // up again before they press and stop when it differs.
        if (screens.displayUUID(*screen.screenNumber) == displayID)
            return screen.screenNumber;
    }
    return std::nullopt;
}

DesktopCreator::InventoryMap DesktopCreator::inventory() {
    InventoryMap map;
    for (const auto& screen : engine_.displays()) {
        // The entry is made before the Desktops are read, so a screen without any still appears,
        // with an empty set. Comparing two maps therefore also notices a screen that came or went.
        // The sets drop the Desktops' order, so a mere reordering compares as equal.
        auto& ids = map[screen.id];
        for (const auto& desktop : screen.desktops)
            ids.insert(desktop.id);
    }
    return map;
}

std::optional<AXElement> DesktopCreator::screenPart(const AXElement& root, std::uint32_t number) {
    for (const auto& candidate : children(root)) {
        if (identifier(candidate) != "mc.display")
            continue;
        const auto shown = platform::as<double>(attribute(candidate, platform::ax::displayID));
        // The attribute is read as a double; a 32-bit number converts to double exactly, so
        // comparing with == is exact here.
        if (shown && *shown == static_cast<double>(number))
            return candidate;
    }
    return std::nullopt;
}

std::optional<AXElement> DesktopCreator::spacesBar(const AXElement& root, std::uint32_t number) {
    const auto part = screenPart(root, number);
    return part ? child(*part, "mc.spaces") : std::nullopt;
}

std::optional<AXElement> DesktopCreator::desktopButton(std::uint64_t spaceID,
                                                       const std::string& displayID,
                                                       std::uint32_t number,
                                                       const AXElement& root) {
    // The bar lists every Desktop of the screen, fullscreen ones included, in the window server's
    // order; a button is known only by its position.
    const auto spaceIDs = engine_.allSpaceIDs(displayID);
    // With ids 5, 9 and 12 in the window server's order, Desktop 9 has index 1 and so belongs to
    // the second button.
    const auto position = std::find(spaceIDs.begin(), spaceIDs.end(), spaceID);
    if (position == spaceIDs.end())
        return std::nullopt;
    const auto buttons = spaceButtons(root, number);
    const auto index = static_cast<std::size_t>(position - spaceIDs.begin());
    // When the counts differ, the bar and the window server describe different moments, and the
    // index could point at another Desktop's button. Answering "absent" lets the caller look again
    // instead of pressing the wrong one.
    if (!buttons || buttons->size() != spaceIDs.size() || index >= buttons->size())
        return std::nullopt;
    return (*buttons)[index];
}

std::optional<std::vector<AXElement>> DesktopCreator::spaceButtons(const AXElement& root,
                                                                   std::uint32_t number) {
    const auto bar = spacesBar(root, number);
    const auto list = bar ? child(*bar, "mc.spaces.list") : std::nullopt;
    // A missing list is absent, but a list whose children cannot be read comes back empty. Callers
    // still have to compare the count with the window server's list before they use an index.
    if (!list)
        return std::nullopt;
    return children(*list);
}

std::optional<platform::AXNames> DesktopCreator::actionNames(const AXElement& element) {
    auto& accessibility = engine_.backend().accessibility();
    // This call does not go through `attribute`, so it has to set the timeout itself.
    accessibility.setMessagingTimeout(element, messagingTimeout);
    auto result = accessibility.copyActionNames(element);
    if (!result.ok())
        return std::nullopt;
    return std::move(result.value);
}

QCoro::Task<AXElement> DesktopCreator::addButton(std::uint32_t number, std::stop_token token) {
    for (int attempt = 0; attempt < addButtonTries; ++attempt) {
        checkCancellation(token);
        // Root and bar are looked up afresh on each try, because elements kept from an earlier one
        // may have been replaced while the overview was still building.
        const auto root = missionControl();
        const auto bar = root ? spacesBar(*root, number) : std::nullopt;
        if (auto add = bar ? child(*bar, "mc.spaces.add") : std::nullopt)
            co_return *add;
        co_await sleep(clock(), addButtonStep, token);
    }
    throw WynfoldError::message("Wynfold could not find Add Desktop for this screen. Add it in the "
                                "workspace overview, then try Restore again.");
}

QCoro::Task<void> DesktopCreator::openMissionControl(std::stop_token token) {
    // The flag separates the two cases: an overview this driver opened is used again, and only the
    // wait below runs; one that shows while the flag is unset belongs to the user and is refused.
    if (!openedMissionControl_) {
        if (missionControl())
            throw WynfoldError::message("Close the workspace overview, then try Restore again.");
        if (!engine_.backend().workspace().openURL(platform::missionControlLocation))
            throw WynfoldError::message(
                "The workspace overview could not open. Open it once, then try Restore again.");
        // Set as soon as the request is accepted, before the overview has been seen. If the wait
        // below fails or is stopped, `finish()` still knows that there is an overview to close.
        openedMissionControl_ = true;
    }
    for (int check = 0; check < openChecks; ++check) {
        checkCancellation(token);
        if (missionControl())
            co_return;
        co_await sleep(clock(), openStep, token);
    }
    throw WynfoldError::message("Wynfold could not read the workspace overview. Check window "
                                "access, close the workspace overview, then try again.");
}

QCoro::Task<void> DesktopCreator::dismissOverview() {
    const auto start = clock().now();
    DesktopTransitionObservation observation;
    bool pressed = false;
    for (int poll = 0; poll < dismissalPolls; ++poll) {
        const auto root = missionControl();
        // At most one press succeeds. While none has, each poll tries again with a fresh root;
        // after one has, the remaining polls only watch the overview go.
        if (root && !pressed) {
            // One press closes the overview, so the first screen whose current Desktop has a
            // usable button is enough. Pressing the current Desktop leaves each screen on the
            // Desktop it already shows.
            for (const auto& screen : engine_.displays()) {
                const auto current =
                    std::find_if(screen.desktops.begin(), screen.desktops.end(),
                                 [](const Desktop& desktop) { return desktop.isCurrent; });
                const auto number = screenNumber(screen.id);
                if (current == screen.desktops.end() || !number)
                    continue;
                const auto button = desktopButton(current->id, screen.id, *number, *root);
                if (button && perform(*button, platform::ax::press)) {
                    pressed = true;
                    break;
                }
            }
        }
        const double elapsed = clock().now().secondsSince(start);
        // No switch is awaited here, so the Desktop condition is passed as met and only the
        // overview's visibility and the time decide.
        if (observation.isReady(
                {.expectedDesktopIsCurrent = true, .overviewVisible = root.has_value()}, elapsed,
                quietPeriod))
            co_return;
        // Never cut short: the overview this closes must be gone before anyone goes on.
        co_await sleep(clock(), dismissalStep, std::stop_token{});
    }
    throw WynfoldError::windowNotReady(
        "This desktop environment is still closing the workspace overview. Wait "
        "for the Desktop, then try Restore again.");
}

// MARK: shared checks

std::optional<Display> DesktopCreator::display(const std::string& displayID) {
    for (auto& screen : engine_.displays())
        if (screen.id == displayID)
            return std::move(screen);
    return std::nullopt;
}

// Success only means that the request was accepted. Whether a Desktop was really added, shown or
// removed has to be read from the window server afterwards.
bool DesktopCreator::perform(const AXElement& element, const char* action) {
    return engine_.backend().accessibility().performAction(element, action) ==
           platform::AXError::success;
}

bool DesktopCreator::isTrusted() {
    return engine_.backend().accessibility().isProcessTrusted();
}

bool DesktopCreator::desktopsAreSeparate() {
    auto& screens = engine_.backend().screens();
    // A single screen passes whatever the setting says, since it has no other screen to share
    // Desktops with.
    return screens.connectedScreens().size() == 1 || screens.screensHaveSeparateSpaces();
}

bool DesktopCreator::desktopChangesApplyToEveryScreen() {
    return engine_.backend().screens().desktopChangesApplyToEveryScreen();
}

void DesktopCreator::count(const char* counter) {
    engine_.trace().count(counter);
}

} // namespace wynfold
