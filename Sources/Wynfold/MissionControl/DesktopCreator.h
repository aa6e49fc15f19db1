// The workspace overview's driver: adds, shows and removes Desktops by pressing the overview's
// buttons in the window-manager app's element tree, then waits until the window server confirms
// the change. Made afresh around the one engine wherever a Desktop must change; it remembers only
// whether it opened the overview itself, so that it never works in, or closes, one of the user's.
#pragma once

#include "Platform/Accessibility/AXElement.h"
#include "Wynfold/Engine/DesktopVisits.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "WynfoldCore/Engine/Desktop.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Planning/DesktopOccupancy.h"

#include <cstdint>
#include <map>
#include <optional>
#include <qcoro/qcorotask.h>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace wynfold {

class DesktopCreator final : public DesktopVisits {
public:
    // Display id to the ids of the screen's user Desktops, as the engine lists them now.
    using InventoryMap = std::map<std::string, std::set<std::uint64_t>>;

    explicit DesktopCreator(WindowEngine& engine)
        : engine_(engine) {}
    DesktopCreator(const DesktopCreator&) = delete;
    DesktopCreator& operator=(const DesktopCreator&) = delete;

    // The engine's Desktop visits, each through a driver of its own.
    static DesktopVisits::Factory visitsFor(WindowEngine& engine);

    // True while the overview shows because this driver opened it and has not seen it close.
    bool openedOverview() const override { return openedMissionControl_; }
    bool overviewShows() override { return missionControl().has_value(); }

    // MARK: operations. Every coroutine below needs the driver to outlive it, and each leaves
    // the overview as its comment says; a caller that used `create` or `removeEmpty` ends
    // with `finish()`.

    // Adds one Desktop at the end of the screen's Desktops and returns it once the window server
    // lists it. Leaves the overview open.
    QCoro::Task<Desktop> create(std::string displayID, std::stop_token token);
    // Makes the Desktop the one the screen shows; the overview is closed afterwards. Tries up
    // to three times when the overview is not ready.
    QCoro::Task<void> visit(std::uint64_t spaceID, std::string displayID,
                            std::stop_token token) override;
    // Removes the Desktop when it holds nothing of the user's: `empty` after a confirmed removal,
    // else the occupancy found, with nothing removed. `keeping`: the screen's Desktops that stay;
    // `expectedInventory`: the screens and Desktops the caller believes are there.
    QCoro::Task<DesktopOccupancy> removeEmpty(std::uint64_t spaceID, std::string displayID,
                                              std::set<std::uint64_t> keeping,
                                              InventoryMap expectedInventory,
                                              std::stop_token token);
    // Closes any overview that hides the Desktop, whoever opened it.
    QCoro::Task<void> ensureDesktopVisible(std::stop_token token) override;
    // Closes the overview when this driver opened it. Never fails and is never cut short by
    // the caller's cancellation: absent when done, else the sentence saying what went wrong.
    QCoro::Task<std::optional<std::string>> finish() override;

    // MARK: overview access

    // The overview's root ("mc") under the window-manager app, absent while it is not showing.
    std::optional<platform::AXElement> missionControl();
    // The element's children; empty when they cannot be read.
    std::vector<platform::AXElement> children(const platform::AXElement& element);
    // The platform's number of the connected screen with this display id.
    std::optional<std::uint32_t> screenNumber(const std::string& displayID);
    InventoryMap inventory();
    // The Desktop's button in the screen's bar of the overview; absent while the bar and the
    // window server disagree on the screen's Desktops.
    std::optional<platform::AXElement> desktopButton(std::uint64_t spaceID,
                                                     const std::string& displayID,
                                                     std::uint32_t screenNumber,
                                                     const platform::AXElement& root);
    QCoro::Task<platform::AXElement> addButton(std::uint32_t screenNumber, std::stop_token token);
    // Opens the overview unless this driver already did, and waits until it shows. Refuses an
    // overview that the user opened.
    QCoro::Task<void> openMissionControl(std::stop_token token);
    // Closes the overview by pressing a Desktop that is already current, and returns once it
    // has been gone for a quiet period. Runs to its end whatever happens to the caller.
    QCoro::Task<void> dismissOverview();

private:
    QCoro::Task<void> visitOnce(std::uint64_t spaceID, std::string displayID,
                                std::stop_token token);
    QCoro::Task<Desktop> confirmCreation(std::string displayID, InventoryMap before);
    QCoro::Task<bool> confirmSwitch(std::uint64_t spaceID, std::string displayID);
    QCoro::Task<void> confirmRemoval(std::uint64_t spaceID, std::string displayID,
                                     InventoryMap expectedInventory);
    // `dismissOverview()` as a task of its own that the caller's cancellation cannot reach.
    QCoro::Task<void> dismissShielded();

    // The value of an attribute, with the messaging timeout set on the element first.
    std::optional<platform::AXValue> attribute(const platform::AXElement& element,
                                               const char* name);
    std::optional<std::string> identifier(const platform::AXElement& element);
    // The first child of `parent` with this identifier.
    std::optional<platform::AXElement> child(const platform::AXElement& parent,
                                             const char* identifier);
    // The screen's part of the overview ("mc.display" with its screen number).
    std::optional<platform::AXElement> screenPart(const platform::AXElement& root,
                                                  std::uint32_t screenNumber);
    // The screen's "mc.spaces" bar.
    std::optional<platform::AXElement> spacesBar(const platform::AXElement& root,
                                                 std::uint32_t screenNumber);
    // The buttons of the screen's Desktops, fullscreen ones included, one per Desktop in the
    // window server's order; absent when the bar has no list.
    std::optional<std::vector<platform::AXElement>> spaceButtons(const platform::AXElement& root,
                                                                 std::uint32_t screenNumber);
    std::optional<platform::AXNames> actionNames(const platform::AXElement& element);
    // Whether the action was performed.
    bool perform(const platform::AXElement& element, const char* action);
    std::optional<Display> display(const std::string& displayID);
    // Whether the Desktop holds windows of the user's. Where every screen shows one set of
    // workspaces, its removal takes the workspace from every screen, so a window on any screen's
    // Desktop at its position holds it, as much as one on the Desktop itself.
    DesktopOccupancy workspaceOccupancy(std::uint64_t spaceID, const std::string& displayID,
                                        const std::set<std::uint64_t>& keeping);
    bool isTrusted();
    // One screen, or every screen with its own Desktops.
    bool desktopsAreSeparate();
    // Adding or removing a Desktop on one screen does the same on every other screen.
    bool desktopChangesApplyToEveryScreen();
    void count(const char* counter);
    platform::MonotonicClock& clock() { return engine_.backend().clock(); }

    // Keeps a walk of the tree from hanging on a busy window manager.
    static constexpr double messagingTimeout = 0.15;

    WindowEngine& engine_;
    bool openedMissionControl_ = false;
};

} // namespace wynfold
