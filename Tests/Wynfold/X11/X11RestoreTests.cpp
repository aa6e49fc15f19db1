// A whole restore through the app model on a real X server: eight windows of the test client and
// xlogo spread over two monitors and three workspaces are saved as a setup, scrambled with wmctrl
// (other workspaces, the other monitor, other sizes, a workspace removed) and restored; wmctrl
// then finds every window back on its workspace and monitor. A second restore takes two windows
// off an extra workspace and removes it. Another restore starts closed programs again from their
// desktop entries, or from the command lines they were started with where no entry opens them,
// and puts their new windows where the setup has them; terminals, one process per window, come
// back one by one, each as its own saved window. A clock whose command opens it smaller than a
// window the app lists comes back to its saved frame (in the home folder, its saved working folder
// being a file, as its line says), while another clock's command that cannot run and a third's
// deleted copy of the program are named in their own lines and stop nothing else. While a program
// retitles its window all the time, a save keeps the frame another window was just moved to, and a
// restore moves it back. Under openbox and xfwm4, a window at its saved frame stays there though
// the frame reaches over its monitor's edge. A refresh the user asks for shows a monitor that
// `xrandr --setmonitor` made without an event.
// Another window of a program that shows each window from a process of its own (a second
// calculator, a terminal running top) is never taken for a closed saved one: the closed window
// comes back by its own start, the other stays where it is, and setups.json keeps the entry.
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "X11RestoreWorld.h"

#include <fstream>

namespace wynfold::testing {
namespace {

struct X11Restore : X11RestoreWorld {
    // Four client windows and four xlogo windows: on workspaces 1, 2 and 3 of both monitors.
    std::vector<std::uint32_t> openEight() {
        std::vector<std::uint32_t> ids;
        const auto client = session->openClient({"--title",
                                                 "Notes",
                                                 "--geometry",
                                                 "500x400+100+120",
                                                 "--window",
                                                 "--title",
                                                 "Mail",
                                                 "--geometry",
                                                 "600x420+300+300",
                                                 "--desktop",
                                                 "1",
                                                 "--window",
                                                 "--title",
                                                 "Chat",
                                                 "--geometry",
                                                 "420x300+1400+200",
                                                 "--desktop",
                                                 "2",
                                                 "--window",
                                                 "--title",
                                                 "Plan",
                                                 "--geometry",
                                                 "380x280+1500+350",
                                                 "--desktop",
                                                 "1"});
        EXPECT_TRUE(client);
        if (client)
            ids = client->windows;
        const std::vector<std::pair<std::string, int>> logos{{"200x150+700+600", 0},
                                                             {"240x180+1700+100", 0},
                                                             {"220x160+200+500", 2},
                                                             {"260x200+1350+450", 2}};
        for (std::size_t index = 0; index < logos.size(); ++index) {
            // Each xlogo gets a title of its own, since all of them share one window class.
            const auto title = "Logo " + std::to_string(index + 1);
            EXPECT_TRUE(session->openProgram(
                {"xlogo", "-title", title, "-geometry", logos[index].first}, "XLogo"));
            std::optional<std::uint32_t> logo;
            X11Session::waitUntil([&] {
                for (const auto& window : session->windows())
                    if (window.title == title)
                        logo = window.id;
                return logo.has_value();
            });
            EXPECT_TRUE(logo) << title;
            if (!logo)
                continue;
            ids.push_back(*logo);
            EXPECT_TRUE(wmctrl(
                {"-i", "-r", std::to_string(*logo), "-t", std::to_string(logos[index].second)}));
        }
        return ids;
    }
};

TEST_F(X11Restore, AScrambledSetupComesBackOnItsWorkspacesAndMonitors) {
    const auto ids = openEight();
    ASSERT_EQ(ids.size(), 8u);
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto placed = observe(ids);
        return placed.size() == 8 && std::ranges::all_of(placed, [](const Placed& window) {
                   return window.workspace >= 0;
               });
    }));
    const auto saved = observe(ids);
    startModel();
    const auto setup = model->library().saveSetup("Desk");
    ASSERT_TRUE(setup) << setup.error();
    ASSERT_EQ(setup->assignments.size(), 8u);

    // Scramble: each window to another workspace, the other monitor and another size; then the
    // last workspace goes (its windows fall back to the one before).
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const auto id = std::to_string(ids[index]);
        const auto& before = saved[index];
        const int otherX = before.frame[0] < 1280 ? 1300 + static_cast<int>(index) * 20
                                                  : 40 + static_cast<int>(index) * 30;
        ASSERT_TRUE(wmctrl({"-i", "-r", id, "-t", std::to_string((before.workspace + 1) % 3)}));
        ASSERT_TRUE(wmctrl({"-i", "-r", id, "-e", "0," + std::to_string(otherX) + ",60,330,250"}));
    }
    ASSERT_TRUE(wmctrl({"-n", "2"}));
    ASSERT_TRUE(X11Session::waitUntil([&] { return session->workspaceState().first == 2; }));
    model->refresh(OnboardingPreview::keep);

    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    ASSERT_TRUE(runUntilIdle());

    expectBack(ids, saved);
    EXPECT_GE(model->restoreState().restoreResult()->createdDesktops, 1)
        << "the removed workspace was created again";
    EXPECT_EQ(session->workspaceState().first, 3);

    // An extra workspace, with two windows on it: the restore takes them off and removes it.
    ASSERT_TRUE(wmctrl({"-n", "4"}));
    ASSERT_TRUE(X11Session::waitUntil([&] { return session->workspaceState().first == 4; }));
    for (const auto id : {ids[0], ids[5]})
        ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(id), "-t", "3"}));
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto placed = observe(ids);
        return placed.size() == 8 && placed[0].workspace == 3 && placed[5].workspace == 3;
    }));
    model->refresh(OnboardingPreview::keep);

    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    ASSERT_TRUE(runUntilIdle());

    expectBack(ids, saved, {ids[0], ids[5]});
    EXPECT_GE(model->restoreState().restoreResult()->desktopCleanup.removed, 1);
    EXPECT_EQ(session->workspaceState().first, 3) << "no empty workspace left over";
}

// The same restore under openbox and under xfwm4, named by the window manager's program.
struct X11InPlace : X11RestoreWorld, ::testing::WithParamInterface<std::string> {
    X11InPlace() {
        windowManager = GetParam() == "xfwm4" ? X11Session::WindowManager::xfwm4
                                              : X11Session::WindowManager::openbox;
    }
};

TEST_P(X11InPlace, AWindowAtItsSavedFrameStaysThereWhereverItsFrameReaches) {
    // "Edge" reaches over the left monitor's right edge, its centre on the right monitor, where
    // a restore's geometry would push it; xfwm4 keeps it from going there. "Inside" is wholly on
    // the left monitor.
    const auto client =
        session->openClient({"--title", "Edge", "--geometry", "400x300+100+100", "--window",
                             "--title", "Inside", "--geometry", "500x400+200+450"});
    ASSERT_TRUE(client);
    const auto ids = client->windows;
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(ids[0]), "-e", "0,1100,100,400,300"}));
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto frame = session->frame(ids[0]);
        return frame && (*frame)[0] > 1000;
    }));
    const auto saved = observe(ids);
    ASSERT_GT(saved[0].frame[0] + saved[0].frame[2] / 2, 1280) << "centred on the right monitor";
    startModel();
    const auto setup = model->library().saveSetup("Edge");
    ASSERT_TRUE(setup) << setup.error();

    // Only "Inside" leaves its place.
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(ids[1]), "-e", "0,40,60,450,350"}));
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto frame = session->frame(ids[1]);
        return frame && (*frame)[0] < 100;
    }));
    model->refresh(OnboardingPreview::keep);
    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    ASSERT_TRUE(runUntilIdle());

    expectBack(ids, saved, {ids[1]});
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11InPlace, ::testing::Values("openbox", "xfwm4"),
                         [](const auto& info) { return info.param; });

TEST_F(X11Restore, ARefreshTheUserAsksForShowsAMonitorMadeWhileWynfoldRuns) {
    startModel();
    model->refresh(OnboardingPreview::renew);
    ASSERT_EQ(model->picture().displays().size(), 2u);

    // `xrandr --setmonitor` tells no client of the monitor it makes.
    ASSERT_TRUE(
        session->observe({"xrandr", "--setmonitor", "Corner", "512/135x256/68+1280+768", "none"}));
    model->refresh(OnboardingPreview::renew);

    const auto& displays = model->picture().displays();
    ASSERT_EQ(displays.size(), 3u);
    const auto corner = std::ranges::find(displays, "Corner", &Display::name);
    ASSERT_NE(corner, displays.end());
    EXPECT_EQ(corner->frame, Rect::make(1280, 768, 512, 256));
}

TEST_F(X11Restore, ARestoreAndASaveSeeAMoveWhileAnotherWindowIsRetitledAllTheTime) {
    const auto notes = session->openClient({"--title", "Notes", "--geometry", "500x400+100+120"});
    const auto log =
        session->openClient({"--title", "Build", "--class", "build-log,BuildLog", "--geometry",
                             "400x300+1400+200", "--retitle-rate", "200"});
    ASSERT_TRUE(notes && log);
    const auto id = notes->windows.front();
    startModel();
    const auto before = model->library().saveSetup("Before");
    ASSERT_TRUE(before) << before.error();
    const auto savedBefore = observe({id});
    ASSERT_EQ(savedBefore.size(), 1u);
    // The window manager moves the window, and hundreds of titles come in before the app is
    // asked anything, as a program printing its title in a loop sends them.
    const auto moveTo = [&](int x, int y) {
        ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(id), "-e",
                            "0," + std::to_string(x) + "," + std::to_string(y) + ",-1,-1"}));
        ASSERT_TRUE(X11Session::waitUntil([&] {
            const auto frame = session->frame(id);
            return frame && (*frame)[0] == x && (*frame)[1] == y;
        }));
        ASSERT_TRUE(session->waitForTitles(log->windows.front(), 400));
    };

    moveTo(600, 300);
    model->restorer().restoreSetup(*before, ReviewOptions::whenUnclear, RestoreOrigin::user);
    ASSERT_TRUE(runUntilIdle(std::chrono::seconds(90)));
    const auto& result = *model->restoreState().restoreResult();
    const auto line = std::ranges::find(result.windows, id, &RestoreWindowResult::id);
    ASSERT_NE(line, result.windows.end());
    EXPECT_EQ(line->category, RestoreResultCategory::restored) << line->reason;
    expectAt(observe({id}).at(0), savedBefore[0]);

    moveTo(700, 350);
    const auto after = model->library().saveSetup("After");
    ASSERT_TRUE(after) << after.error();
    const auto saved = std::ranges::find(after->assignments, id, &SavedAssignment::id);
    ASSERT_NE(saved, after->assignments.end());
    ASSERT_TRUE(saved->windowPlacement);
    EXPECT_EQ(saved->windowPlacement->frame.origin, (Point{700, 350})) << "the frame it has now";
}

// The test client and xterm have desktop entries in the test's own applications folder; xlogo
// has none, so its windows are known by their class alone.
struct X11AppRecovery : X11RestoreWorld {
    static constexpr const char* terminalID = "wynfold-test-terminal";

    void SetUp() override {
        const auto applications = folder / "applications";
        std::filesystem::create_directories(applications);
        std::filesystem::copy_file(X11Session::applicationFolder() / "wynfold-test-client.desktop",
                                   applications / "wynfold-test-client.desktop");
        std::ofstream(applications / (std::string(terminalID) + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=Terminal\nExec=xterm\n"
               "StartupWMClass=XTerm\n";
        applicationFolders = {applications};
        X11RestoreWorld::SetUp();
    }

    // Ends every program that shows one of these windows, by closing its connection to the X
    // server (xlogo names no pid), and waits until their windows are gone.
    bool close(const std::vector<std::uint32_t>& ids) {
        for (const auto id : ids)
            session->observe({"xdotool", "windowkill", std::to_string(id)});
        return X11Session::waitUntil([&] {
            return std::ranges::none_of(
                ids, [&](std::uint32_t id) { return session->window(id).has_value(); });
        });
    }

    // The setups as setups.json holds them now.
    std::vector<SavedSetup> storedSetups() {
        return SetupsFile::decode(readFile(folder / "data" / "setups.json")).value();
    }

    // The saved window whose command names `word`.
    static const SavedAssignment* savedWith(const std::vector<SavedAssignment>& assignments,
                                            const std::string& word) {
        const auto found = std::ranges::find_if(assignments, [&](const SavedAssignment& saved) {
            return saved.launchCommand && std::ranges::find(saved.launchCommand->arguments, word) !=
                                              saved.launchCommand->arguments.end();
        });
        return found == assignments.end() ? nullptr : &*found;
    }

    // The windows shown now: the test client's, then the other program's (the shell may retitle
    // the terminal's).
    std::vector<std::uint32_t> reopenedWindows() {
        std::vector<std::uint32_t> client, others;
        for (const auto& window : session->windows())
            (window.title == "Opened from its entry" ? client : others).push_back(window.id);
        client.insert(client.end(), others.begin(), others.end());
        return client;
    }
};

TEST_F(X11AppRecovery, ClosedProgramsStartFromTheirEntriesOrCommandsAndTheirWindowsComeBack) {
    const auto client = session->openClient({"--title", "Notes", "--geometry", "500x400+100+120"});
    ASSERT_TRUE(client);
    const auto terminal = session->openProgram({"xterm"}, "XTerm");
    ASSERT_TRUE(terminal);
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*terminal), "-t", "1"}));
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*terminal), "-e", "0,1400,200,-1,-1"}));
    // Away from where its own arguments place it, so that the restore has to move it.
    const auto logo =
        session->openProgram({"xlogo", "-title", "Logo", "-geometry", "200x150+700+600"}, "XLogo");
    ASSERT_TRUE(logo);
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*logo), "-t", "2"}));
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*logo), "-e", "0,1500,300,-1,-1"}));
    const std::vector<std::uint32_t> ids{client->windows.front(), *terminal, *logo};
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto placed = observe(ids);
        return placed.size() == 3 && placed[1].workspace == 1 && placed[1].frame[0] >= 1280 &&
               placed[2].workspace == 2 && placed[2].frame[0] >= 1280;
    }));
    const auto saved = observe(ids);
    startModel();
    model->preferences().setOpenClosedApps(true);
    const auto setup = model->library().saveSetup("Desk");
    ASSERT_TRUE(setup) << setup.error();
    std::map<std::string, SavedAssignment> savedApps;
    for (const auto& assignment : setup->assignments)
        savedApps.emplace(assignment.bundleID, assignment);
    ASSERT_EQ(savedApps.size(), 3u);
    EXPECT_FALSE(savedApps.at("wynfold-test-client").launchCommand) << "its entry opens it";
    EXPECT_FALSE(savedApps.at(terminalID).launchCommand) << "one terminal: its entry opens it";
    ASSERT_TRUE(savedApps.at("XLogo").launchCommand) << "no entry opens it";
    EXPECT_EQ(
        savedApps.at("XLogo").launchCommand->arguments,
        (std::vector<std::string>{"xlogo", "-title", "Logo", "-geometry", "200x150+700+600"}));

    ASSERT_TRUE(close(ids));
    model->refresh(OnboardingPreview::keep);
    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    ASSERT_TRUE(runUntilIdle());

    ASSERT_TRUE(model->restoreState().restoreResult());
    const auto& result = *model->restoreState().restoreResult();
    EXPECT_FALSE(result.preparationError) << *result.preparationError;
    ASSERT_EQ(result.windows.size(), 3u);
    for (const auto& line : result.windows)
        EXPECT_EQ(line.category, RestoreResultCategory::restored)
            << line.bundleID << ": " << line.reason;

    // The programs' new windows, on the saved workspaces and monitors, within 4 points.
    auto reopened = reopenedWindows();
    ASSERT_EQ(reopened.size(), 3u);
    EXPECT_EQ(session->window(reopened[0])->title, "Opened from its entry");
    if (session->window(reopened[1])->title == "Logo")
        std::swap(reopened[1], reopened[2]);
    EXPECT_EQ(session->window(reopened[2])->title, "Logo");
    const auto after = observe(reopened);
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        expectAt(after[index], saved[index]);
    }
    EXPECT_TRUE(close(reopened));
}

TEST_F(X11AppRecovery, EachClocksCommandIsTriedOnItsOwnAndASmallStartIsRestoredToItsSavedFrame) {
    // Clock-A starts at 420×60, too small to be listed, and is made larger before the save; its
    // saved working folder is then made a file. Clock-B's saved command is made one that cannot
    // run. Clock-C runs from a copy of the program, deleted after the save.
    const auto copy = folder / "bin" / "xclock";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file("/usr/bin/xclock", copy);
    const auto first = session->openProgram(
        {"xclock", "-title", "Clock-A", "-geometry", "420x60+100+120"}, "XClock");
    const auto second = session->openProgram(
        {"xclock", "-title", "Clock-B", "-geometry", "200x200+1400+200"}, "XClock");
    const auto third = session->openProgram(
        {copy.string(), "-title", "Clock-C", "-geometry", "200x200+600+300"}, "XClock");
    ASSERT_TRUE(first && second && third);
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*first), "-e", "0,100,120,420,200"}));
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*second), "-t", "1"}));
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto placed = observe({*first, *second});
        return placed.size() == 2 && placed[0].frame[3] >= 200 && placed[1].workspace == 1;
    }));
    const auto saved = observe({*first});
    startModel();
    model->preferences().setOpenClosedApps(true);
    auto setup = model->library().saveSetup("Clocks");
    ASSERT_TRUE(setup) << setup.error();
    ASSERT_EQ(setup->assignments.size(), 3u);
    const auto titled = [&](const std::string& title) -> SavedAssignment& {
        const auto found = std::ranges::find_if(setup->assignments, [&](const auto& saved) {
            return saved.launchCommand &&
                   std::ranges::find(saved.launchCommand->arguments, title) !=
                       saved.launchCommand->arguments.end();
        });
        EXPECT_NE(found, setup->assignments.end()) << title;
        return *found;
    };
    auto& small = titled("Clock-A");
    small.launchCommand->workingDirectory = "/etc/passwd";
    auto& broken = titled("Clock-B");
    ASSERT_TRUE(broken.launchCommand->windowOwnsProcess);
    broken.launchCommand->executable = "xclock";
    const auto copied = titled("Clock-C").id;
    ASSERT_TRUE(std::filesystem::remove(copy));

    ASSERT_TRUE(close({*first, *second, *third}));
    model->refresh(OnboardingPreview::keep);
    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    ASSERT_TRUE(runUntilIdle(std::chrono::seconds(90)));

    const auto& result = *model->restoreState().restoreResult();
    for (const auto& line : result.windows) {
        SCOPED_TRACE(line.reason);
        if (line.id == small.id) {
            EXPECT_EQ(line.category, RestoreResultCategory::restored);
            EXPECT_TRUE(line.reason.ends_with(
                ". Its program started in your home folder, since its saved working folder "
                "“/etc/passwd” is not a folder."));
        } else if (line.id == copied) {
            EXPECT_EQ(line.category, RestoreResultCategory::unavailable);
            EXPECT_EQ(line.reason, "Its program “" + copy.string() +
                                       "” is no longer there. Open this window from XClock, "
                                       "then update the setup.");
        } else {
            EXPECT_EQ(line.category, RestoreResultCategory::unavailable);
            EXPECT_EQ(line.reason, "Could not open this app: The program “xclock” is not named "
                                   "by its full path.");
        }
    }
    std::vector<std::uint32_t> clocks;
    for (const auto& window : session->windows())
        clocks.push_back(window.id);
    ASSERT_EQ(clocks.size(), 1u) << "Clock-A alone started again";
    const auto after = observe(clocks);
    ASSERT_EQ(after.size(), 1u);
    expectAt(after[0], saved[0]);
    EXPECT_TRUE(close(clocks));
}

TEST_F(X11AppRecovery, AnotherCalculatorIsNeverTakenForTheClosedOne) {
    // `xcalc -title Calc` is saved and `xcalc -title Calc2` opened after the save. With Calc
    // closed, the restore starts Calc by its own command, leaves Calc2 where it is, and
    // setups.json keeps Calc's entry.
    const auto calc =
        session->openProgram({"xcalc", "-title", "Calc", "-geometry", "+100+120"}, "XCalc");
    ASSERT_TRUE(calc);
    // Away from where its own arguments place it, so that the restore has to move it.
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*calc), "-t", "1"}));
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*calc), "-e", "0,1400,200,-1,-1"}));
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto placed = observe({*calc});
        return placed.size() == 1 && placed[0].workspace == 1 && placed[0].frame[0] >= 1280;
    }));
    const auto saved = observe({*calc});
    startModel();
    model->preferences().setOpenClosedApps(true);
    const auto setup = model->library().saveSetup("CalcTest");
    ASSERT_TRUE(setup) << setup.error();
    ASSERT_EQ(setup->assignments.size(), 1u);
    const auto& savedCalc = setup->assignments.front();
    ASSERT_TRUE(savedCalc.launchCommand && savedCalc.launchCommand->windowOwnsProcess);

    const auto other =
        session->openProgram({"xcalc", "-title", "Calc2", "-geometry", "+700+300"}, "XCalc");
    ASSERT_TRUE(other);
    const auto otherBefore = observe({*other});
    ASSERT_TRUE(close({*calc}));
    model->refresh(OnboardingPreview::keep);
    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    ASSERT_TRUE(runUntilIdle()) << "no review was opened";

    EXPECT_FALSE(model->restoreState().restoreReview());
    const auto& result = *model->restoreState().restoreResult();
    ASSERT_EQ(result.windows.size(), 1u);
    EXPECT_EQ(result.windows[0].category, RestoreResultCategory::restored)
        << result.windows[0].reason;
    std::vector<std::uint32_t> started;
    ASSERT_TRUE(X11Session::waitUntil([&] {
        started.clear();
        for (const auto& window : session->windows())
            if (window.title == "Calc")
                started.push_back(window.id);
        return started.size() == 1;
    })) << "Calc started again, once";
    EXPECT_NE(started[0], *other);
    expectAt(observe(started).at(0), saved[0]);
    expectAt(observe({*other}).at(0), otherBefore[0]);
    EXPECT_EQ(session->window(*other)->title, "Calc2");

    const auto stored = storedSetups();
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored[0].assignments.size(), 1u);
    EXPECT_EQ(stored[0].assignments[0].windowTitle, std::optional<std::string>("Calc"));
    EXPECT_EQ(stored[0].assignments[0].launchCommand, savedCalc.launchCommand);
    started.push_back(*other);
    EXPECT_TRUE(close(started));
}

// Three terminals, each its own process, on three workspaces and both monitors.
struct X11TerminalRecovery : X11AppRecovery {
    static inline const std::vector<std::string> titles{"Term-A", "Term-B", "Term-C"};

    // The shell would set a title of its own; a terminal that runs a plain command keeps its.
    std::vector<std::uint32_t> openThree(const std::string& program = "xterm") {
        const std::vector<std::pair<int, std::string>> places{
            {0, "0,100,120,-1,-1"}, {1, "0,1400,200,-1,-1"}, {2, "0,300,500,-1,-1"}};
        std::vector<std::uint32_t> ids;
        for (std::size_t index = 0; index < titles.size(); ++index) {
            const auto id = session->openProgram(
                {program, "-T", titles[index], "-e", "sleep", "1000"}, "XTerm");
            EXPECT_TRUE(id) << titles[index];
            if (!id)
                return {};
            ids.push_back(*id);
            EXPECT_TRUE(wmctrl(
                {"-i", "-r", std::to_string(*id), "-t", std::to_string(places[index].first)}));
            EXPECT_TRUE(wmctrl({"-i", "-r", std::to_string(*id), "-e", places[index].second}));
        }
        EXPECT_TRUE(X11Session::waitUntil([&] {
            const auto placed = observe(ids);
            return placed.size() == 3 && placed[0].workspace == 0 && placed[1].workspace == 1 &&
                   placed[1].frame[0] >= 1280 && placed[2].workspace == 2;
        })) << session->observe({"wmctrl", "-lpG"}).value_or("");
        return ids;
    }

    // The terminal windows shown now, in the order of `titles`; absent where one is missing or
    // shown twice.
    std::vector<std::optional<std::uint32_t>> terminalsByTitle() {
        std::vector<std::optional<std::uint32_t>> found(titles.size());
        std::vector<int> count(titles.size());
        for (const auto& window : session->windows())
            for (std::size_t index = 0; index < titles.size(); ++index)
                if (window.title == titles[index]) {
                    found[index] = window.id;
                    ++count[index];
                }
        for (std::size_t index = 0; index < titles.size(); ++index)
            if (count[index] != 1)
                found[index].reset();
        return found;
    }

    // The restore ended without a review, and every terminal shows once, at its saved place.
    void expectTerminalsBack(const std::vector<Placed>& saved, int restored) {
        ASSERT_TRUE(runUntilIdle()) << "no review was opened";
        EXPECT_FALSE(model->restoreState().restoreReview());
        ASSERT_TRUE(model->restoreState().restoreResult());
        const auto& result = *model->restoreState().restoreResult();
        EXPECT_FALSE(result.preparationError) << *result.preparationError;
        for (const auto& line : result.windows)
            EXPECT_NE(line.category, RestoreResultCategory::unavailable) << line.reason;
        EXPECT_EQ(result.restored, restored);
        EXPECT_EQ(result.restored + result.unchanged, 3);
        std::vector<std::optional<std::uint32_t>> shown;
        ASSERT_TRUE(X11Session::waitUntil([&] {
            shown = terminalsByTitle();
            return std::ranges::all_of(shown, [](const auto& id) { return id.has_value(); });
        })) << "each terminal once";
        for (std::size_t index = 0; index < titles.size(); ++index) {
            SCOPED_TRACE(titles[index]);
            const auto after = observe({*shown[index]});
            ASSERT_EQ(after.size(), 1u);
            expectAt(after[0], saved[index]);
        }
    }
};

TEST_F(X11TerminalRecovery, ClosedTerminalsComeBackEachFromAStartOfItsOwn) {
    const auto ids = openThree();
    ASSERT_EQ(ids.size(), 3u);
    const auto saved = observe(ids);
    startModel();
    model->preferences().setOpenClosedApps(true);
    const auto setup = model->library().saveSetup("Terminals");
    ASSERT_TRUE(setup) << setup.error();
    ASSERT_EQ(setup->assignments.size(), 3u);
    for (const auto& assignment : setup->assignments) {
        ASSERT_TRUE(assignment.launchCommand) << "each terminal is a process of its own";
        EXPECT_TRUE(assignment.launchCommand->windowOwnsProcess);
        EXPECT_EQ(assignment.launchCommand->executable, "/usr/bin/xterm");
    }

    // One closed while the others stay open.
    ASSERT_TRUE(close({ids[1]}));
    model->refresh(OnboardingPreview::keep);
    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    expectTerminalsBack(saved, 1);

    // All three closed.
    const auto shown = terminalsByTitle();
    std::vector<std::uint32_t> open;
    for (const auto& id : shown)
        if (id)
            open.push_back(*id);
    ASSERT_EQ(open.size(), 3u);
    ASSERT_TRUE(close(open));
    model->refresh(OnboardingPreview::keep);
    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    expectTerminalsBack(saved, 3);
    std::vector<std::uint32_t> left;
    for (const auto& id : terminalsByTitle())
        if (id)
            left.push_back(*id);
    EXPECT_TRUE(close(left));
}

TEST_F(X11TerminalRecovery, ATerminalRunningTopIsNeverTakenForAClosedOne) {
    // A terminal the setup does not hold, running `top`, stays where it is while the closed
    // Term-A comes back by a start of its own, without a review.
    const auto ids = openThree();
    ASSERT_EQ(ids.size(), 3u);
    const auto saved = observe(ids);
    startModel();
    model->preferences().setOpenClosedApps(true);
    const auto setup = model->library().saveSetup("Terminals");
    ASSERT_TRUE(setup) << setup.error();
    const auto* termA = savedWith(setup->assignments, "Term-A");
    ASSERT_TRUE(termA);

    const auto top = session->openProgram({"xterm", "-T", "Top", "-e", "top"}, "XTerm");
    ASSERT_TRUE(top);
    const auto topBefore = observe({*top});
    ASSERT_TRUE(close({ids[0]}));
    model->refresh(OnboardingPreview::keep);
    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    expectTerminalsBack(saved, 1);

    expectAt(observe({*top}).at(0), topBefore[0]);
    const auto stored = storedSetups();
    ASSERT_EQ(stored.size(), 1u);
    const auto* kept = savedWith(stored[0].assignments, "Term-A");
    ASSERT_TRUE(kept) << "Term-A keeps its command";
    EXPECT_EQ(kept->id, termA->id);
    EXPECT_EQ(kept->launchCommand, termA->launchCommand);
    std::vector<std::uint32_t> left{*top};
    for (const auto& id : terminalsByTitle())
        if (id)
            left.push_back(*id);
    EXPECT_TRUE(close(left));
}

TEST_F(X11TerminalRecovery, AProgramMovedAndLinkedAfterTheSaveStartsOnceForItsClosedWindow) {
    // The terminals run from a copy of the program, which an update then moves, leaving a link
    // in its place. The closed Term-A comes back by one start of its own, and the restores after
    // it find every terminal in place: no further copy starts.
    const auto bin = folder / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file("/usr/bin/xterm", bin / "xterm");
    const auto ids = openThree((bin / "xterm").string());
    ASSERT_EQ(ids.size(), 3u);
    const auto saved = observe(ids);
    startModel();
    model->preferences().setOpenClosedApps(true);
    const auto setup = model->library().saveSetup("Terminals");
    ASSERT_TRUE(setup) << setup.error();
    for (const auto& assignment : setup->assignments) {
        ASSERT_TRUE(assignment.launchCommand && assignment.launchCommand->windowOwnsProcess);
        EXPECT_EQ(assignment.launchCommand->executable,
                  std::filesystem::canonical(bin / "xterm").string());
    }

    const auto moved = folder / "opt" / "xterm";
    std::filesystem::create_directories(moved.parent_path());
    std::filesystem::rename(bin / "xterm", moved);
    std::filesystem::create_symlink(moved, bin / "xterm");
    ASSERT_TRUE(close({ids[0]}));
    for (const int restored : {1, 0, 0}) {
        SCOPED_TRACE(restored);
        model->refresh(OnboardingPreview::keep);
        model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
        expectTerminalsBack(saved, restored);
    }
    std::vector<std::uint32_t> left;
    for (const auto& id : terminalsByTitle())
        if (id)
            left.push_back(*id);
    EXPECT_TRUE(close(left));
}

} // namespace
} // namespace wynfold::testing
