// The simulated world itself: screens, Desktops, apps and windows, and the changes a test makes.
#include "Platform/Simulated/SimulatedDesktop.h"

#include "Platform/Workspace/WindowManagerApp.h"

#include <algorithm>
#include <cstdio>

namespace wynfold::platform::simulated {

// Starts the world with two running apps, the Dock and Wynfold itself, and no screens. Each must
// be installed before it is launched, because launch looks the app up by bundle ID and does
// nothing when it finds none.
SimulatedDesktop::SimulatedDesktop(VirtualClock& clock)
    : clock_(clock) {
    install(SimulatedApp{.bundleID = platform::dockBundleID,
                         .name = "Dock",
                         .location = dockLocation,
                         .activationPolicy = ActivationPolicy::accessory});
    launch(platform::dockBundleID);
    install(
        SimulatedApp{.bundleID = ownBundleID, .name = "Wynfold", .location = "/usr/bin/wynfold"});
    launch(ownBundleID);
}

// Puts a counter, as twelve upper-case hex digits, behind a fixed beginning, so the same sequence
// of calls gives the same UUIDs on each run; a counter of 26 ends in 00000000001A. The buffer
// holds the 36 characters and the closing null.
std::string SimulatedDesktop::newUUID() {
    char text[37];
    std::snprintf(text, sizeof text, "5E0C1D2B-0000-4000-8000-%012llX",
                  static_cast<unsigned long long>(uuidCounter_++));
    return text;
}

// The change receives the desktop when it runs, so callers should capture numbers and pids rather
// than pointers into apps_ or windows_, whose entries move as those lists grow and shrink.
void SimulatedDesktop::after(Duration delay, std::function<void(SimulatedDesktop&)> change) {
    clock_.schedule(clock_.now() + delay, [this, change = std::move(change)] { change(*this); });
}

// MARK: screens and Desktops

std::uint32_t SimulatedDesktop::addDisplay(SimulatedDisplay display) {
    // Zero means the caller left the number open: the first display then gets 1, the second 2.
    if (display.screenNumber == 0)
        display.screenNumber = static_cast<std::uint32_t>(displays_.size() + 1);
    if (display.uuid.empty())
        display.uuid = newUUID();
    if (display.usableFrame.isEmpty())
        display.usableFrame = display.frame;
    const auto screenNumber = display.screenNumber;
    // Read before the display is moved into the list. The Desktop itself can be added only
    // afterwards, since addSpace finds its display by number in displays_.
    const bool needsDesktop = display.spaces.empty();
    displays_.push_back(std::move(display));
    if (needsDesktop)
        showSpace(addSpace(screenNumber));
    return screenNumber;
}

std::uint64_t SimulatedDesktop::addSpace(std::uint32_t screenNumber, SpaceKind kind) {
    SimulatedDisplay* owner = display(screenNumber);
    if (!owner)
        return 0;
    const auto id = newSpaceID();
    owner->spaces.push_back(SimulatedSpace{id, newUUID(), kind == SpaceKind::fullscreen});
    // The first Desktop of a screen becomes the one it shows; later ones are added without
    // switching to them. Zero stands for none, both here and as the answer for an unknown screen.
    if (owner->currentSpace == 0)
        owner->currentSpace = id;
    return id;
}

void SimulatedDesktop::showSpace(std::uint64_t spaceID) {
    if (SimulatedDisplay* owner = displayHoldingSpace(spaceID))
        owner->currentSpace = spaceID;
}

SimulatedDisplay* SimulatedDesktop::display(std::uint32_t screenNumber) {
    for (auto& candidate : displays_)
        if (candidate.screenNumber == screenNumber)
            return &candidate;
    return nullptr;
}

SimulatedDisplay* SimulatedDesktop::displayHoldingSpace(std::uint64_t spaceID) {
    for (auto& candidate : displays_)
        for (const auto& space : candidate.spaces)
            if (space.id == spaceID)
                return &candidate;
    return nullptr;
}

// When screens share their Desktops, the first screen's Desktops stand for all of them.
SimulatedDisplay* SimulatedDesktop::spaceOwner(std::uint32_t screenNumber) {
    if (!separateSpaces_ && !displays_.empty())
        return &displays_.front();
    return display(screenNumber);
}

std::vector<std::uint64_t> SimulatedDesktop::activeSpaces() const {
    std::vector<std::uint64_t> active;
    for (const auto& candidate : displays_) {
        if (!candidate.isConnected)
            continue;
        active.push_back(candidate.currentSpace);
        // Shared Desktops mean one showing Desktop for all screens, so the first connected screen
        // is enough.
        if (!separateSpaces_)
            break;
    }
    return active;
}

// Fullscreen Desktops are left out, so they neither use up the Desktop limit nor count as the one
// that removeDesktop must leave.
int SimulatedDesktop::userDesktopCount(const SimulatedDisplay& owner) const {
    return static_cast<int>(
        std::count_if(owner.spaces.begin(), owner.spaces.end(),
                      [](const SimulatedSpace& space) { return !space.isFullscreen; }));
}

void SimulatedDesktop::disconnectDisplay(std::uint32_t screenNumber) {
    SimulatedDisplay* gone = display(screenNumber);
    if (!gone || !gone->isConnected)
        return;
    gone->isConnected = false;
    screens_.announceChange();
    // The windows of an unplugged screen move to the first screen still connected, on the
    // Desktop it shows, as the window server does.
    const auto survivor = std::find_if(displays_.begin(), displays_.end(),
                                       [](const SimulatedDisplay& d) { return d.isConnected; });
    // With no screen left there is nowhere to go, so the windows keep their Desktops and frames.
    if (survivor == displays_.end())
        return;
    for (auto& moved : windows_) {
        // The unplugged display keeps its entry and its Desktops in displays_, which is why its
        // windows can still be recognised here. One Desktop on that screen is enough, even if the
        // window is on others too.
        const bool onGoneScreen =
            std::any_of(moved.spaces.begin(), moved.spaces.end(),
                        [&](std::uint64_t space) { return displayHoldingSpace(space) == gone; });
        if (!onGoneScreen)
            continue;
        // Replaces the whole list, so a window that was on several Desktops ends up on this one
        // alone. Its size stays, and its corner goes to that of the usable frame.
        moved.spaces = {survivor->currentSpace};
        moved.frame.origin = survivor->usableFrame.origin;
    }
}

void SimulatedDesktop::connectDisplay(std::uint32_t screenNumber) {
    SimulatedDisplay* back = display(screenNumber);
    if (!back || back->isConnected)
        return;
    // The screen returns with the Desktops it had when it was unplugged. Windows that were moved
    // away stay where they are.
    back->isConnected = true;
    screens_.announceChange();
}

// Gives each Desktop a new ID while its UUID stays, so only the UUID still identifies a Desktop
// afterwards. The Dock is restarted too and comes back with a new pid.
void SimulatedDesktop::restartDesktopService() {
    std::map<std::uint64_t, std::uint64_t> renumbered;
    for (auto& owner : displays_) {
        for (auto& space : owner.spaces) {
            const auto fresh = newSpaceID();
            renumbered[space.id] = fresh;
            space.id = fresh;
        }
        // Follows the screen's own Desktops, whose new IDs are in the map by now. A screen showing
        // none keeps 0, as looking up a missing key yields 0.
        owner.currentSpace = renumbered[owner.currentSpace];
    }
    // Runs after all displays are renumbered, because a window may be on a Desktop of any screen.
    // An ID missing from the map is left alone; looking it up without the check would turn it into
    // 0.
    for (auto& moved : windows_)
        for (auto& space : moved.spaces)
            if (renumbered.contains(space))
                space = renumbered[space];
    missionControl_.hideNow();
    quit(platform::dockBundleID);
    launch(platform::dockBundleID);
}

// MARK: apps

void SimulatedDesktop::install(SimulatedApp installed) {
    if (installed.location.empty())
        installed.location = "/usr/share/applications/" + installed.bundleID + ".desktop";
    apps_.push_back(std::move(installed));
}

// Gives the first entry with this bundle ID. The pointer goes into apps_, so it must not be kept
// across install or start, which can move the entries.
SimulatedApp* SimulatedDesktop::app(const std::string& bundleID) {
    for (auto& candidate : apps_)
        if (candidate.bundleID == bundleID)
            return &candidate;
    return nullptr;
}

// An app without a process has no pid and so matches no number, not even 0.
SimulatedApp* SimulatedDesktop::appWithPID(std::int32_t pid) {
    for (auto& candidate : apps_)
        if (candidate.pid == pid && !candidate.isTerminated)
            return &candidate;
    return nullptr;
}

std::int32_t SimulatedDesktop::dockPID() const {
    for (const auto& candidate : apps_)
        if (candidate.bundleID == platform::dockBundleID && candidate.pid)
            return *candidate.pid;
    return 0;
}

// Each start takes a new pid, which also marks the run: delayed changes look for their pid and do
// nothing once that process has ended, even if the app has been launched again.
void SimulatedDesktop::startProcess(SimulatedApp& started) {
    started.pid = nextPID_++;
    started.launchDate = clock_.date();
    started.isTerminated = false;
    started.isHidden = false;
    started.isFinishedLaunching = started.finishLaunchingDelay == Duration{0};
    const auto pid = *started.pid;
    if (!started.isFinishedLaunching)
        after(started.finishLaunchingDelay, [pid](SimulatedDesktop& desktop) {
            if (SimulatedApp* running = desktop.appWithPID(pid))
                running->isFinishedLaunching = true;
        });
    // If the app starts as pid 101, quits and comes back as 102, the timer set for 101 finds no
    // such process and leaves 102 running.
    if (started.quitsAfter) {
        const auto bundleID = started.bundleID;
        after(*started.quitsAfter, [bundleID, pid](SimulatedDesktop& desktop) {
            if (desktop.appWithPID(pid))
                desktop.quit(bundleID);
        });
    }
    openWindows(started, started.windowsOnLaunch);
}

void SimulatedDesktop::openWindows(const SimulatedApp& running,
                                   const std::vector<SimulatedApp::LaunchWindow>& windows) {
    const auto pid = *running.pid;
    for (const auto& launchWindow : windows) {
        auto opened = launchWindow.window;
        opened.pid = pid;
        // The window is a copy of a template used at each launch. Zero makes addWindow hand out a
        // new number, so two launches never share one.
        opened.number = 0;
        if (launchWindow.delay == Duration{0})
            addWindow(opened);
        else
            after(launchWindow.delay, [opened](SimulatedDesktop& desktop) {
                if (desktop.appWithPID(opened.pid))
                    desktop.addWindow(opened);
            });
    }
}

// Starting an app that already runs returns its present pid and opens no windows. The process
// starts at once: launchDelay and launchError are not consulted here.
std::int32_t SimulatedDesktop::launch(const std::string& bundleID) {
    SimulatedApp* launched = app(bundleID);
    if (!launched)
        return 0;
    if (launched->pid && !launched->isTerminated)
        return *launched->pid;
    startProcess(*launched);
    return *launched->pid;
}

void SimulatedDesktop::quit(const std::string& bundleID) {
    SimulatedApp* quitting = app(bundleID);
    if (!quitting || !quitting->pid || quitting->isTerminated)
        return;
    terminate(*quitting);
}

void SimulatedDesktop::endProcess(std::int32_t pid) {
    if (SimulatedApp* ending = appWithPID(pid))
        terminate(*ending);
}

// Removes the process's windows and its app and window elements, so handles held by callers become
// invalid. Overview elements survive although they carry the Dock's pid. The app entry stays in
// the list, closed and ready to be launched again.
void SimulatedDesktop::terminate(SimulatedApp& quitting) {
    const auto pid = *quitting.pid;
    std::erase_if(windows_, [pid](const SimulatedWindow& w) { return w.pid == pid; });
    std::erase_if(elements_, [pid](const auto& entry) {
        return entry.second.pid == pid && entry.second.kind != ElementTarget::Kind::missionControl;
    });
    applicationNodes_.erase(pid);
    quitting.isTerminated = true;
    // Taken while the pid is still set and isTerminated is true, so that the record kept under the
    // pid shows an ended process. The lines below then reset the entry to a closed app.
    auto record = quitting.running();
    terminated_[pid] = record;
    quitting.pid.reset();
    quitting.launchDate.reset();
    quitting.isTerminated = false;
}

void SimulatedDesktop::installProgram(const std::string& executable, SimulatedProgram program) {
    programs_[executable] = std::move(program);
}

void SimulatedDesktop::moveProgram(const std::string& from, const std::string& to) {
    const auto program = programs_.find(from);
    if (program == programs_.end())
        return;
    programs_[to] = std::move(program->second);
    programs_.erase(from);
    // The old path stays usable as a link to the new one, so a command saved before the move still
    // starts the program. Running processes are changed to report the new path.
    links_[from] = to;
    for (auto& app : apps_)
        if (app.pid && app.commandLine && app.commandLine->executable == from)
            app.commandLine->executable = to;
}

std::optional<std::string> SimulatedDesktop::programFile(const std::string& path) const {
    // As the system gives up on a loop of links.
    std::string file = path;
    // Each step looks for a program first and a link second. After moves from A to B and from B to
    // C, A leads to B, then to C, where the program is found; a path with neither gives nothing.
    for (int step = 0; step < 40; ++step) {
        if (programs_.contains(file))
            return file;
        const auto link = links_.find(file);
        if (link == links_.end())
            return std::nullopt;
        file = link->second;
    }
    return std::nullopt;
}

SimulatedApp* SimulatedDesktop::startProgramProcess(const LaunchCommand& command) {
    const auto file = programFile(command.executable);
    if (!file)
        return nullptr;
    const auto program = programs_.find(*file);
    // Each start adds an entry of its own, with the windows chosen from the command's arguments.
    // The location stays empty, since install, which would fill it in, is bypassed.
    apps_.push_back(SimulatedApp{
        .bundleID = program->second.bundleID,
        .name = program->second.name,
        .executable = *file,
        .windowsOnLaunch = program->second.windowsFor
                               ? program->second.windowsFor(command.arguments)
                               : std::vector<SimulatedApp::LaunchWindow>{},
    });
    // The system names the program a process runs by its own path, never by a link to it.
    apps_.back().commandLine = command;
    apps_.back().commandLine->executable = *file;
    // Good only until apps_ grows again; start uses it straight away.
    return &apps_.back();
}

std::int32_t SimulatedDesktop::start(const LaunchCommand& command) {
    SimulatedApp* started = startProgramProcess(command);
    if (!started)
        return 0;
    startProcess(*started);
    return *started->pid;
}

// MARK: windows and their elements

std::uint32_t SimulatedDesktop::addWindow(SimulatedWindow added) {
    // A number other than zero is kept, so the caller must make sure it is not in use: lookups
    // return the first window that has it.
    if (added.number == 0)
        added.number = nextWindowNumber_++;
    if (added.spaces.empty() && !displays_.empty())
        added.spaces = {spaceOwner(displays_.front().screenNumber)->currentSpace};
    // Made once pid and number are final, because the element finds its window again through this
    // number.
    added.elementNode = newNode({ElementTarget::Kind::window, added.pid, added.number, {}});
    added.remoteElementID = nextRemoteElementID_;
    nextRemoteElementID_ += 3;
    const auto number = added.number;
    // New windows go in front of the others. The insertion shifts the list, so pointers from
    // window() taken earlier no longer hold.
    windows_.insert(windows_.begin(), std::move(added));
    return number;
}

SimulatedWindow* SimulatedDesktop::window(std::uint32_t number) {
    for (auto& candidate : windows_)
        if (candidate.number == number)
            return &candidate;
    return nullptr;
}

void SimulatedDesktop::closeWindow(std::uint32_t number) {
    // The element goes first, while the window can still tell its node. Handles to it then resolve
    // to nothing and calls on them give invalidUIElement.
    if (SimulatedWindow* closing = window(number))
        elements_.erase(closing->elementNode);
    std::erase_if(windows_, [number](const SimulatedWindow& w) { return w.number == number; });
}

std::uint32_t SimulatedDesktop::replaceWindow(std::uint32_t number) {
    SimulatedWindow* old = window(number);
    if (!old)
        return 0;
    // Copied before closing, which destroys the original. The successor keeps the frame, Desktops
    // and other traits but gets a new number and a new element, and it comes in at the front.
    SimulatedWindow successor = *old;
    successor.number = 0;
    closeWindow(number);
    return addWindow(successor);
}

// The window keeps its number and stays open; only its element changes. Handles taken before now
// fail, and reading the app's window list again gives one that works.
void SimulatedDesktop::makeElementStale(std::uint32_t number) {
    SimulatedWindow* stale = window(number);
    if (!stale)
        return;
    elements_.erase(stale->elementNode);
    stale->elementNode = newNode({ElementTarget::Kind::window, stale->pid, stale->number, {}});
}

std::uint64_t SimulatedDesktop::newNode(ElementTarget target) {
    const auto node = nextNode_++;
    elements_.emplace(node, target);
    return node;
}

const ElementTarget* SimulatedDesktop::target(const AXElement& element) const {
    const auto found = elements_.find(element.node());
    return found == elements_.end() ? nullptr : &found->second;
}

bool SimulatedDesktop::isOrderedIn(const SimulatedWindow& candidate) const {
    if (candidate.isMinimized || candidate.isOrderedOut)
        return false;
    for (const auto& running : apps_)
        if (running.pid == candidate.pid && running.isHidden)
            return false;
    return true;
}

// A minimized window can still be listed, unlike in isOrderedIn. Windows that are ordered out or
// on a layer other than 0 are left out even for apps that list windows on Desktops not showing.
bool SimulatedDesktop::isListedByApp(const SimulatedWindow& candidate) const {
    if (candidate.isOrderedOut || candidate.layer != 0)
        return false;
    for (const auto& owner : apps_)
        if (owner.pid == candidate.pid && owner.listsOffDesktopWindows)
            return true;
    for (auto space : activeSpaces())
        if (candidate.isOnSpace(space))
            return true;
    return false;
}

void SimulatedDesktop::applyPosition(std::uint32_t number, Point origin) {
    SimulatedWindow* moved = window(number);
    if (!moved || moved->ignoresPositionChanges)
        return;
    // The offset models a window that lands beside the requested point: asked for (100, 50) with
    // an offset of (0, 28), it ends at (100, 78).
    moved->frame.origin = {origin.x + moved->moveOffset.x, origin.y + moved->moveOffset.y};
    // A window dragged onto another screen lands on the Desktop that screen shows.
    if (!separateSpaces_ || moved->spaces.size() != 1)
        return;
    for (auto& target : displays_) {
        // The centre decides which screen a window is on, so one that straddles two belongs to a
        // single screen. If no connected screen contains the centre, the Desktop stays as it was.
        if (!target.isConnected || !target.frame.contains(moved->frame.center()))
            continue;
        // A move within the same screen keeps the window on its Desktop, even if the screen is
        // showing another one.
        if (displayHoldingSpace(moved->spaces.front()) != &target)
            moved->spaces = {target.currentSpace};
        return;
    }
}

void SimulatedDesktop::applySize(std::uint32_t number, Size size) {
    SimulatedWindow* resized = window(number);
    if (!resized)
        return;
    // The minimum is applied before the maximum, so the maximum wins if they conflict. Asking for
    // 200 by 900 with a minimum of 300 by 200 and a maximum of 800 by 600 gives 300 by 600.
    if (resized->minimumSize) {
        size.width = std::max(size.width, resized->minimumSize->width);
        size.height = std::max(size.height, resized->minimumSize->height);
    }
    if (resized->maximumSize) {
        size.width = std::min(size.width, resized->maximumSize->width);
        size.height = std::min(size.height, resized->maximumSize->height);
    }
    resized->frame.size = size;
}

// MARK: Desktops through the workspace overview

void SimulatedDesktop::addUserDesktop(std::uint32_t screenNumber) {
    SimulatedDisplay* owner = spaceOwner(screenNumber);
    // The limit is checked on the owner alone; with coupled Desktops that one check decides for
    // all connected screens.
    if (!owner || userDesktopCount(*owner) >= desktopLimit_)
        return;
    if (!coupledDesktops_) {
        addSpace(owner->screenNumber);
        return;
    }
    for (auto& screen : displays_)
        if (screen.isConnected)
            addSpace(screen.screenNumber);
}

std::vector<std::uint64_t> SimulatedDesktop::desktopsChangedWith(std::uint64_t spaceID) {
    SimulatedDisplay* owner = displayHoldingSpace(spaceID);
    if (!coupledDesktops_ || !owner)
        return {spaceID};
    // Counts the user Desktops before this one. In the order A, a fullscreen Desktop, B, the
    // position of B is 1, so on a screen with C and D its twin is D.
    std::size_t position = 0;
    for (const auto& space : owner->spaces) {
        if (space.id == spaceID)
            break;
        position += space.isFullscreen ? 0 : 1;
    }
    std::vector<std::uint64_t> twins;
    for (const auto& screen : displays_) {
        std::size_t index = 0;
        for (const auto& space : screen.spaces) {
            if (space.isFullscreen)
                continue;
            // The index advances for each user Desktop whether or not it matches. The screen that
            // holds the given Desktop is searched too, so a user Desktop is in its own result; a
            // screen with too few Desktops adds nothing.
            if (index++ == position)
                twins.push_back(space.id);
        }
    }
    return twins;
}

void SimulatedDesktop::removeDesktop(std::uint64_t spaceID) {
    SimulatedDisplay* owner = displayHoldingSpace(spaceID);
    // The last user Desktop of a screen is never removed, which also means that `others` below has
    // at least one entry.
    if (!owner || userDesktopCount(*owner) < 2)
        return;
    const auto position =
        std::find_if(owner->spaces.begin(), owner->spaces.end(),
                     [&](const SimulatedSpace& space) { return space.id == spaceID; });
    // Windows of a removed Desktop go to its neighbour, the one before it when there is one.
    std::vector<std::uint64_t> others;
    std::size_t removedIndex = 0;
    for (const auto& space : owner->spaces) {
        if (space.isFullscreen)
            continue;
        if (space.id == spaceID)
            removedIndex = others.size();
        else
            others.push_back(space.id);
    }
    // With Desktops 1, 2 and 3, removing 2 sends its windows to 1, while removing 1 sends them to
    // 2, the first that remains.
    const std::uint64_t neighbour = removedIndex > 0 ? others[removedIndex - 1] : others.front();
    for (auto& moved : windows_)
        for (auto& space : moved.spaces)
            if (space == spaceID)
                space = neighbour;
    // A screen that was showing the removed Desktop switches to the one that received the windows,
    // so its current Desktop still exists.
    if (owner->currentSpace == spaceID)
        owner->currentSpace = neighbour;
    // Done last, because the search for the neighbour needs the Desktop in its place and the
    // iterator holds only while the list is unchanged.
    owner->spaces.erase(position);
}

} // namespace wynfold::platform::simulated
