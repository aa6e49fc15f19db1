// An in-memory desktop of screens, Desktops, apps and windows on the virtual clock. It answers
// every platform interface as the real desktop would, including its delays and failures, and a
// test scripts it through SimulatedWorld and the changes below.
#pragma once

#include "Platform/PlatformBackend.h"
#include "Platform/Simulated/SimulatedAccessibility.h"
#include "Platform/Simulated/SimulatedApp.h"
#include "Platform/Simulated/SimulatedDisplay.h"
#include "Platform/Simulated/SimulatedElementTarget.h"
#include "Platform/Simulated/SimulatedMissionControl.h"
#include "Platform/Simulated/SimulatedScreens.h"
#include "Platform/Simulated/SimulatedWindow.h"
#include "Platform/Simulated/SimulatedWindowList.h"
#include "Platform/Simulated/SimulatedWindowServer.h"
#include "Platform/Simulated/SimulatedWorkspace.h"
#include "Platform/Time/VirtualClock.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wynfold::platform::simulated {

// How long the workspace overview and the Desktop service take to do what they are asked.
struct MissionControlTimings {
    Duration open = seconds(0.3);          // from the open request until "mc" is in the tree
    Duration close = seconds(0.2);         // from a press until "mc" has left the tree
    Duration switchDesktop = seconds(0.3); // from a press until the screen shows the Desktop
    Duration addDesktop = seconds(0.4);
    Duration removeDesktop = seconds(0.4);
};

// A program that no app entry opens, started by its command line: every start is a process of
// its own, listed as the app `bundleID`, showing the windows `windowsFor` gives for the command's
// arguments (a terminal's title, say).
struct SimulatedProgram {
    std::string bundleID;
    std::string name;
    std::function<std::vector<SimulatedApp::LaunchWindow>(const std::vector<std::string>&)>
        windowsFor;
    Duration launchDelay{0}; // from the start request until the process runs
};

// A user Desktop, or the Desktop of an app in full screen.
enum class SpaceKind { desktop, fullscreen };

// A screen of the machine itself (a laptop's), or one plugged in.
enum class ScreenKind { external, builtIn };

// One request to open an app, as the workspace received it.
struct OpenRequest {
    std::string location;
    OpenConfiguration configuration;
    Instant requestedAt; // on the virtual clock
};

// The backend: one object per platform interface, each answering from the world this class holds,
// and the calls by which a test builds and changes that world.
class SimulatedDesktop final : public PlatformBackend {
public:
    static constexpr const char* dockLocation = "/System/Library/CoreServices/Dock.app";
    static constexpr const char* windowServerPath =
        "/System/Library/PrivateFrameworks/SkyLight.framework/Versions/A/Resources/WindowServer";
    static constexpr const char* ownBundleID = "app.wynfold";

    explicit SimulatedDesktop(VirtualClock& clock);
    // The objects it owns and the clock's pending changes refer to this desktop by address.
    SimulatedDesktop(const SimulatedDesktop&) = delete;
    SimulatedDesktop& operator=(const SimulatedDesktop&) = delete;

    // MARK: the backend
    Accessibility& accessibility() override { return accessibility_; }
    WindowList& windowList() override { return windowList_; }
    Screens& screens() override { return screens_; }
    Workspace& workspace() override { return workspace_; }
    WindowServer& windowServer() override { return windowServer_; }
    MonotonicClock& clock() override { return clock_; }

    // MARK: building and changing the world
    // Adds a connected screen with one user Desktop, which it shows; returns its screen number.
    std::uint32_t addDisplay(SimulatedDisplay display);
    // Adds a Desktop at the end of the screen's Desktops; returns its id.
    std::uint64_t addSpace(std::uint32_t screenNumber, SpaceKind kind = SpaceKind::desktop);
    void showSpace(std::uint64_t spaceID);
    void setScreensHaveSeparateSpaces(bool separate) { separateSpaces_ = separate; }
    // Every screen shows one set of workspaces: adding or removing a Desktop on one screen does
    // the same at that position on all of them, and a removal needs all of them empty.
    void setDesktopChangesApplyToEveryScreen(bool coupled) { coupledDesktops_ = coupled; }
    // Both tell the screen observers from the clock's next turn, as the platform's
    // notification arrives after the change.
    void disconnectDisplay(std::uint32_t screenNumber);
    void connectDisplay(std::uint32_t screenNumber);

    // Installs an app (closed); `launch` starts it at once.
    void install(SimulatedApp app);
    std::int32_t launch(const std::string& bundleID);
    void quit(const std::string& bundleID);
    // Installs a program at the absolute path `executable`; `start` runs a command of it at
    // once, as a user would in a shell, and returns the new process's id (0 when the command
    // names no installed program).
    void installProgram(const std::string& executable, SimulatedProgram program);
    void removeProgram(const std::string& executable) { programs_.erase(executable); }
    // Makes `link` a link to the program path `target`: a command that names the link runs the
    // program, and its process names the program's own path, as the system does.
    void linkProgram(const std::string& link, const std::string& target) { links_[link] = target; }
    // Moves the program at `from` to `to` and leaves a link to it in its place, as an update that
    // moves a program does. Its running processes name it at `to` from now on.
    void moveProgram(const std::string& from, const std::string& to);
    // Every folder can be entered until it is removed or made unusable.
    void removeFolder(const std::string& path) {
        folderProblems_[path] = {FolderProblem::Kind::missing};
    }
    void makeFolderUnusable(const std::string& path, FolderProblem problem) {
        folderProblems_[path] = std::move(problem);
    }
    std::int32_t start(const LaunchCommand& command);
    // The process ends: its windows close.
    void endProcess(std::int32_t pid);

    // Adds a window of a running app (`window.pid`); returns its number.
    std::uint32_t addWindow(SimulatedWindow window);
    void closeWindow(std::uint32_t number);
    // Closes the window and opens a new one in its place; returns the new number.
    std::uint32_t replaceWindow(std::uint32_t number);
    // The element handed out for the window dies; the app hands out a new one from now on.
    void makeElementStale(std::uint32_t number);

    // The Desktop service restarts: the window-manager app gets a new process, every Desktop a
    // new id, and the overview closes.
    void restartDesktopService();

    void setTrusted(bool trusted) { trusted_ = trusted; }
    // Window access is granted or taken away `after` from now on the virtual clock, as when the
    // user answers in the settings while the app waits.
    void setTrustedAfter(Duration after, bool trusted) {
        clock_.schedule(clock_.now() + after, [this, trusted] { trusted_ = trusted; });
    }
    void setWindowListReadable(bool readable) { windowListReadable_ = readable; }
    void setBootSessionID(std::optional<std::string> id) { bootSessionID_ = std::move(id); }
    void setDesktopLimit(int limit) { desktopLimit_ = limit; }
    // The next `count` presses of the Desktop's button in the overview fail, as while the
    // overview is still animating in.
    void failDesktopPresses(std::uint64_t spaceID, int count) {
        failingDesktopPresses_[spaceID] = count;
    }
    // The next `count` presses of the Desktop's button close the overview but leave the screen
    // on the Desktop it showed.
    void ignoreDesktopSwitches(std::uint64_t spaceID, int count) {
        ignoredDesktopSwitches_[spaceID] = count;
    }
    // The overview's Desktop buttons offer no removal, as a desktop environment's that cannot
    // take a Desktop out.
    void setOffersDesktopRemoval(bool offers) { offersDesktopRemoval_ = offers; }
    MissionControlTimings missionControlTimings;

    // Runs `change` after `delay` of virtual time.
    void after(Duration delay, std::function<void(SimulatedDesktop&)> change);

    // MARK: reading the world
    SimulatedWindow* window(std::uint32_t number);
    SimulatedApp* app(const std::string& bundleID);
    SimulatedApp* appWithPID(std::int32_t pid);
    SimulatedDisplay* display(std::uint32_t screenNumber);
    const std::vector<SimulatedDisplay>& displays() const { return displays_; }
    bool isMissionControlShowing() const { return missionControl_.isShowing(); }
    std::int32_t dockPID() const;
    std::int32_t windowServerPID() const { return windowServerPID_; }
    // The screen whose Desktops hold the Desktop, absent for an unknown id.
    SimulatedDisplay* displayHoldingSpace(std::uint64_t spaceID);

    const std::vector<OpenRequest>& openRequests() const { return openRequests_; }
    // Every command the workspace was asked to start.
    const std::vector<LaunchCommand>& commandRequests() const { return commandRequests_; }
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    int trustPrompts() const { return trustPrompts_; }
    // Every Desktop move that took effect, with the window's frame at that moment.
    struct SpaceMove {
        std::uint32_t window = 0;
        std::uint64_t spaceID = 0;
        Rect frame;
    };
    const std::vector<SpaceMove>& spaceMoves() const { return spaceMoves_; }
    // How many elements were asked for by remote token.
    int remoteElementRequests() const { return remoteElementRequests_; }
    // How many times a process's command line was read.
    int commandLineReads() const { return commandLineReads_; }

private:
    // Each answers its interface from the world below, which it reads and changes directly.
    friend class SimulatedAccessibility;
    friend class SimulatedWindowList;
    friend class SimulatedScreens;
    friend class SimulatedWorkspace;
    friend class SimulatedWindowServer;
    friend class SimulatedMissionControl;

    // Hands out a new element node naming `target`.
    std::uint64_t newNode(ElementTarget target);
    // What the element names, absent once its node has died.
    const ElementTarget* target(const AXElement& element) const;

    std::vector<std::uint64_t> activeSpaces() const;
    SimulatedDisplay* spaceOwner(std::uint32_t screenNumber);
    bool isOrderedIn(const SimulatedWindow& window) const;
    bool isListedByApp(const SimulatedWindow& window) const;
    int userDesktopCount(const SimulatedDisplay& display) const;
    void applyPosition(std::uint32_t number, Point origin);
    void applySize(std::uint32_t number, Size size);
    void addUserDesktop(std::uint32_t screenNumber);
    void removeDesktop(std::uint64_t spaceID);
    // The Desktop and, where every screen shows one set of workspaces, the Desktops at its
    // position on the other screens.
    std::vector<std::uint64_t> desktopsChangedWith(std::uint64_t spaceID);
    void startProcess(SimulatedApp& app);
    // Ends the app's process, which stays known as terminated.
    void terminate(SimulatedApp& app);
    // A new process of the installed program the command names, with its windows to come;
    // null when it names none.
    SimulatedApp* startProgramProcess(const LaunchCommand& command);
    // The installed program the path leads to, every link followed; absent when none.
    std::optional<std::string> programFile(const std::string& path) const;
    // Opens the windows of the running app, each after its delay while the process lives.
    void openWindows(const SimulatedApp& running,
                     const std::vector<SimulatedApp::LaunchWindow>& windows);
    std::uint64_t newSpaceID() { return nextSpaceID_++; }
    std::string newUUID();

    VirtualClock& clock_;
    std::vector<SimulatedDisplay> displays_;
    std::vector<SimulatedApp> apps_;
    std::vector<SimulatedWindow> windows_; // front to back
    std::map<std::int32_t, RunningApplication> terminated_;
    std::map<std::uint64_t, ElementTarget> elements_;
    std::map<std::int32_t, std::uint64_t> applicationNodes_;

    bool separateSpaces_ = true;
    bool coupledDesktops_ = false;
    bool trusted_ = true;
    bool windowListReadable_ = true;
    int desktopLimit_ = 16;
    bool offersDesktopRemoval_ = true;
    std::map<std::uint64_t, int> failingDesktopPresses_;  // by Desktop id
    std::map<std::uint64_t, int> ignoredDesktopSwitches_; // by Desktop id
    int trustPrompts_ = 0;
    int remoteElementRequests_ = 0;
    int commandLineReads_ = 0;
    std::optional<std::string> bootSessionID_ = "6A0C4B1E-3D2F-4E5A-8B7C-9D0E1F2A3B4C";
    std::vector<OpenRequest> openRequests_;
    std::map<std::string, SimulatedProgram> programs_;    // by executable
    std::map<std::string, std::string> links_;            // link to the path it names
    std::map<std::string, FolderProblem> folderProblems_; // by path
    std::vector<LaunchCommand> commandRequests_;
    std::vector<std::string> openedURLs_;
    std::vector<SpaceMove> spaceMoves_;

    std::int32_t windowServerPID_ = 88;
    std::int32_t nextPID_ = 500;
    std::uint32_t nextWindowNumber_ = 100;
    std::uint64_t nextNode_ = 1;
    std::uint64_t nextSpaceID_ = 1;
    std::uint64_t nextRemoteElementID_ = 17;
    std::uint64_t uuidCounter_ = 1;

    SimulatedAccessibility accessibility_{*this};
    SimulatedWindowList windowList_{*this};
    SimulatedScreens screens_{*this};
    SimulatedWorkspace workspace_{*this};
    SimulatedWindowServer windowServer_{*this};
    SimulatedMissionControl missionControl_{*this};
};

} // namespace wynfold::platform::simulated
