/*
 * Runs a private Xvfb with a window manager and clients as child processes, and reads its state
 * back through command-line tools. The server starts first, because the display number it prints
 * goes into the environment that the later processes get; monitors and window manager follow.
 * Observing methods run their tool afresh on each call and parse its text, so nothing is cached. X
 * changes take effect some time after they are asked for, which is why so much here polls through
 * waitUntil.
 */
#include "Support/X11Session.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace wynfold::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* openboxConfiguration = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <desktops><number>4</number><firstdesk>1</firstdesk><popupTime>0</popupTime></desktops>
  <placement><policy>Smart</policy><center>no</center></placement>
  <focus><focusNew>yes</focusNew></focus>
</openbox_config>
)";

std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> found;
    for (std::string word; stream >> word;)
        found.push_back(word);
    return found;
}

// The first `count` words of a line and the rest of it after the following blank.
std::pair<std::vector<std::string>, std::string> fields(const std::string& line,
                                                        std::size_t count) {
    // Words may be parted by several blanks, but just one is dropped before the rest, so blanks
    // that open a title survive: "0x1 2  Notes" with a count of 2 gives "0x1", "2" and " Notes".
    std::vector<std::string> found;
    std::size_t position = 0;
    while (found.size() < count) {
        const auto start = line.find_first_not_of(' ', position);
        if (start == std::string::npos)
            break;
        position = std::min(line.find(' ', start), line.size());
        found.push_back(line.substr(start, position - start));
    }
    return {found, position < line.size() ? line.substr(position + 1) : std::string()};
}

std::uint32_t hexadecimal(const std::string& text) {
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

std::string& lastUnavailableReason() {
    static std::string reason;
    return reason;
}

} // namespace

std::string X11Session::unavailableReason() {
    return lastUnavailableReason();
}

bool X11Session::mustRun() {
    const char* ci = std::getenv("CI");
    // A CI variable that is set but empty counts as unset, while any other value, even "false",
    // counts as CI.
    return ci && *ci;
}

std::filesystem::path X11Session::applicationFolder() {
    return WYNFOLD_X11_TEST_APPLICATIONS;
}

std::filesystem::path X11Session::clientProgram() {
    return WYNFOLD_X11_TEST_CLIENT;
}

std::unique_ptr<X11Session> X11Session::start(Monitors monitors, WindowManager manager) {
    std::unique_ptr<X11Session> session(new X11Session());
    session->manager_ = manager;
    // -displayfd lets the server pick a free display and say which one once it is listening.
    session->server_ = ChildProcess::start(
        {"Xvfb", "-displayfd", "1", "-screen", "0", "2304x1024x24", "-nolisten", "tcp", "-noreset"},
        {}, ChildProcess::Errors::dropped);
    if (!session->server_) {
        lastUnavailableReason() = "Xvfb could not be started: it is not installed or not on PATH";
        return nullptr;
    }
    const auto number = session->server_->readLine(patience);
    if (!number || number->empty()) {
        lastUnavailableReason() = "Xvfb started but named no display in time";
        return nullptr;
    }
    // A printed 7 becomes ":7". This must precede setUp, whose tools and window manager find the
    // server through environment().
    session->display_ = ":" + *number;
    if (!session->setUp(monitors) && session->problem_.empty())
        session->problem_ = "the X session could not be set up";
    return session;
}

void X11Session::killServer() {
    ::kill(server_->pid(), SIGKILL);
    (void)server_->waitForExit(patience);
    // A killed server leaves its socket and lock behind, where every later test run would find
    // them.
    const auto number = display_.substr(1);
    // With an error code remove does not throw, and a file that is already gone is no error. For
    // display ":7" the two are /tmp/.X11-unix/X7 and /tmp/.X7-lock.
    std::error_code ignored;
    std::filesystem::remove("/tmp/.X11-unix/X" + number, ignored);
    std::filesystem::remove("/tmp/.X" + number + "-lock", ignored);
}

X11Session::~X11Session() {
    // Clients and window manager go before the server, so that they do not lose their connection
    // while still running. folder_ is destroyed after this body, so their configuration is there
    // until they have ended.
    clients_.clear();
    windowManager_.reset();
    server_.reset();
}

std::map<std::string, std::string> X11Session::environment() const {
    // XDG_DATA_DIRS lists folders that contain an "applications" folder, hence the parent path.
    return {{"DISPLAY", display_},
            {"XDG_CONFIG_HOME", (folder_.path() / "config").string()},
            {"XDG_DATA_DIRS", applicationFolder().parent_path().string() + ":/usr/share"}};
}

bool X11Session::setUp(Monitors monitors) {
    if (monitors == Monitors::one)
        return startWindowManager();
    // A geometry gives width/millimetres x height/millimetres + x + y, so Right starts at 1280,
    // where Left ends, and 1280 + 1024 fills the screen's 2304 pixels. Left takes the output named
    // screen, which is then made primary; Right has no output.
    for (const auto& command : std::vector<std::vector<std::string>>{
             {"xrandr", "--setmonitor", "Left", "1280/338x1024/270+0+0", "screen"},
             {"xrandr", "--setmonitor", "Right", "1024/270x768/203+1280+0", "none"},
             {"xrandr", "--output", "screen", "--primary"}})
        if (!observe(command)) {
            problem_ = "xrandr could not set up the monitors";
            return false;
        }
    return startWindowManager();
}

bool X11Session::startWindowManager() {
    const auto configuration = folder_.path() / "rc.xml";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openbox reads it.
    std::ofstream(configuration) << openboxConfiguration;
    // xfwm4 has four workspaces of its own and no compositor to wait for.
    const auto command =
        manager_ == WindowManager::openbox
            ? std::vector<std::string>{"openbox", "--config-file", configuration.string()}
            : std::vector<std::string>{"xfwm4", "--compositor=off"};
    windowManager_ = ChildProcess::start(command, environment(), ChildProcess::Errors::dropped);
    if (!windowManager_) {
        problem_ = command.front() + " could not be started";
        return false;
    }
    // A window manager has taken over when its check window names itself; one that ended has
    // left a dangling id behind, which the server may give the new one again.
    const bool ready = waitUntil([&] {
        const auto root = observe({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
        const auto hash = root ? root->find('#') : std::string::npos;
        if (hash == std::string::npos)
            return false;
        // xprop prints the id as "# 0x200003", so it starts two characters after the hash and ends
        // at a blank or line end. With neither, the computed length is huge and substr stops at
        // the end of the text.
        const auto check = root->substr(hash + 2, root->find_first_of(" \n", hash + 2) - hash - 2);
        // xprop fails on a window that no longer exists, which tells a live id from a dangling
        // one. The workspace count must be right too before tests may rely on it.
        return observe({"xprop", "-id", check, "_NET_SUPPORTING_WM_CHECK"}) &&
               workspaceState().first == workspaces;
    });
    if (!ready) {
        problem_ = command.front() + " did not take over the display";
        return false;
    }
    return true;
}

bool X11Session::restartWindowManager() {
    // The old one must go first: assigning the new handle in startWindowManager would end it only
    // after the new process had started, and a screen takes one window manager at a time.
    windowManager_.reset();
    return startWindowManager();
}

std::optional<std::string> X11Session::observe(const std::vector<std::string>& command) const {
    return runTool(command, environment());
}

std::optional<TestClient> X11Session::openClient(const std::vector<std::string>& arguments) {
    const auto client = startClient(arguments);
    if (!client)
        return std::nullopt;
    // wmctrl lists the windows that the window manager manages, so an id that window() finds is
    // managed. On time-out nothing is returned, but the client stays in clients_ until the session
    // ends.
    const bool managed = waitUntil([&] {
        for (const auto id : client->windows)
            if (!window(id))
                return false;
        return true;
    });
    if (!managed)
        return std::nullopt;
    return client;
}

std::optional<TestClient> X11Session::startClient(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{clientProgram().string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    auto process = ChildProcess::start(command, environment());
    if (!process)
        return std::nullopt;
    TestClient client;
    while (const auto line = process->readLine(patience)) {
        const auto parts = words(*line);
        if (parts.size() == 2 && parts[0] == "pid")
            client.pid = std::stoi(parts[1]);
        else if (parts.size() == 2 && parts[0] == "window")
            client.windows.push_back(hexadecimal(parts[1]));
        else if (parts.size() == 1 && parts[0] == "ready")
            break;
    }
    // Handed over before the check below, so a client that named no window also lives until the
    // session ends.
    clients_.push_back(std::move(process));
    if (client.windows.empty())
        return std::nullopt;
    return client;
}

std::optional<std::uint32_t> X11Session::openProgram(const std::vector<std::string>& command,
                                                     const std::string& windowClass) {
    // The program's window is one of its class that was not there before it started: a client
    // that names no pid (xlogo) is found by its class alone, and several clients may share one.
    const auto classWindows = [&] {
        // xdotool prints decimal ids, while wmctrl prints hexadecimal ones. A failed search counts
        // as no windows.
        std::set<std::uint32_t> ids;
        const auto listed = observe({"xdotool", "search", "--class", windowClass});
        for (const auto& word : words(listed.value_or("")))
            ids.insert(static_cast<std::uint32_t>(std::stoul(word)));
        return ids;
    };
    // Must be taken before the program starts, or its own window could count as an old one.
    const auto before = classWindows();
    auto process = ChildProcess::start(command, environment());
    if (!process)
        return std::nullopt;
    clients_.push_back(std::move(process));
    std::optional<std::uint32_t> found;
    waitUntil([&] {
        for (const auto id : classWindows())
            if (!before.contains(id) && window(id))
                found = id;
        return found.has_value();
    });
    return found;
}

std::vector<ObservedWindow> X11Session::windows() const {
    std::vector<ObservedWindow> listed;
    std::istringstream lines(observe({"wmctrl", "-lpG"}).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        // Id, workspace, pid, x, y, width, height, host, then the title.
        const auto [parts, title] = fields(line, 8);
        if (parts.size() < 8)
            continue;
        listed.push_back({hexadecimal(parts[0]), std::stoi(parts[1]), std::stoi(parts[2]),
                          std::stoi(parts[3]), std::stoi(parts[4]), std::stoi(parts[5]),
                          std::stoi(parts[6]), title});
    }
    return listed;
}

std::optional<ObservedWindow> X11Session::window(std::uint32_t id) const {
    for (const auto& candidate : windows())
        if (candidate.id == id)
            return candidate;
    return std::nullopt;
}

bool X11Session::waitForTitles(std::uint32_t id, long count) const {
    // The count that ends each of the client's titles.
    const auto titles = [&]() -> std::optional<long> {
        const auto shown = window(id);
        const auto space = shown ? shown->title.rfind(' ') : std::string::npos;
        if (space == std::string::npos)
            return std::nullopt;
        return std::strtol(shown->title.c_str() + space + 1, nullptr, 10);
    };
    const auto first = titles();
    // A title "Tick 12" with a count of 5 waits for 17 or more. A window missing from a later
    // listing reads as 0 and the polling goes on; one missing at the first look gives false at
    // once.
    return first && waitUntil([&] { return titles().value_or(0) >= *first + count; });
}

std::pair<int, int> X11Session::workspaceState() const {
    int count = 0, current = -1;
    std::istringstream lines(observe({"wmctrl", "-d"}).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        const auto parts = words(line);
        if (parts.size() < 2)
            continue;
        // The second column is a star for the current workspace, and the first is its number,
        // counted from 0. When wmctrl fails the result is 0 and -1.
        if (parts[1] == "*")
            current = std::stoi(parts[0]);
        ++count;
    }
    return {count, current};
}

std::optional<std::vector<int>> X11Session::frame(std::uint32_t id) const {
    const auto listed = window(id);
    const auto extents = observe({"xprop", "-id", std::to_string(id), "_NET_FRAME_EXTENTS"});
    if (!listed || !extents)
        return std::nullopt;
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5": left, right, top, bottom.
    int left = 0, right = 0, top = 0, bottom = 0;
    const auto equals = extents->find('=');
    if (equals == std::string::npos || std::sscanf(extents->c_str() + equals + 1, "%d, %d, %d, %d",
                                                   &left, &right, &top, &bottom) != 4)
        return std::nullopt;
    // With the extents above, a client listed at (102, 140) with 400 × 300 has its frame at (100,
    // 100) with 402 × 325: the offset is taken off twice, the borders are added once.
    return std::vector<int>{listed->x - 2 * left, listed->y - 2 * top, listed->width + left + right,
                            listed->height + top + bottom};
}

bool X11Session::waitUntil(const std::function<bool()>& condition,
                           std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so it runs at least once, even with a limit of
    // 0, and again after the last sleep. A slow condition can overrun the limit, since it is not
    // interrupted.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace wynfold::testing
