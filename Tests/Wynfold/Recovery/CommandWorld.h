// A desktop of programs that no app entry opens: three terminal windows, each from a process of
// its own, and a clock, whose windows come back from the command lines a setup kept.
#pragma once

#include "Support/ModelWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wynfold::testing {

using platform::seconds;
using platform::simulated::SimulatedApp;
using platform::simulated::SimulatedProgram;
using platform::simulated::SimulatedWindow;

const std::string terminalProgram = "/usr/bin/xterm";
const std::string clockProgram = "/usr/bin/xclock";

inline LaunchCommand terminalWithTitle(const std::string& title) {
    return {.executable = terminalProgram,
            .arguments = {"xterm", "-T", title},
            .workingDirectory = "/home/u"};
}

// Where each window is saved: its Desktop and frame.
struct Place {
    int desktop = 1;
    Rect frame;
};

// One screen with two Desktops; three terminal windows, each from a process of its own, and a
// clock, neither program opened by an app entry. A window opens at its place the first time its
// title shows and away from it (Desktop 1, top left) after that, as a program started again
// places its window where it likes.
struct CommandWorld {
    ModelWorld fixture;
    WynfoldModel* model = nullptr;
    std::map<std::string, Place> places{
        {"Term-A", {1, Rect::make(100, 100, 600, 400)}},
        {"Term-B", {2, Rect::make(700, 120, 600, 400)}},
        {"Term-C", {1, Rect::make(300, 450, 640, 420)}},
        {"xclock", {2, Rect::make(1200, 40, 160, 160)}},
    };
    std::set<std::string> shown;
    std::map<std::string, std::int32_t> processes; // by title
    // Where a window opens when its title shows again, by title; else top left on Desktop 1.
    std::map<std::string, Rect> reopenedAt;

    CommandWorld() {
        fixture.world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 2,
                             platform::simulated::ScreenKind::builtIn);
        auto& desktop = fixture.world.desktop;
        desktop.installProgram(terminalProgram, program("XTerm"));
        desktop.installProgram(clockProgram, program("XClock"));
        for (const auto* title : {"Term-A", "Term-B", "Term-C"})
            processes[title] = desktop.start(terminalWithTitle(title));
        processes["xclock"] = desktop.start({.executable = clockProgram, .arguments = {"xclock"}});
        clock().advance(seconds(60));
        fixture.storeGuide({{"isPresented", false}});
        model = &fixture.startModel();
        model->preferences().setOpenClosedApps(true);
    }

    platform::VirtualClock& clock() { return fixture.world.clock; }
    platform::simulated::SimulatedDesktop& desktop() { return fixture.world.desktop; }

    SimulatedProgram program(const std::string& name) {
        return {.bundleID = name,
                .name = name,
                .windowsFor = [this](const std::vector<std::string>& arguments) {
                    const auto title = arguments.size() >= 3 ? arguments[2] : arguments.front();
                    const bool again = !shown.insert(title).second;
                    const auto reopened = reopenedAt.find(title);
                    const auto place = again ? Place{1, reopened != reopenedAt.end()
                                                            ? reopened->second
                                                            : Rect::make(20, 30, 500, 300)}
                                             : places.at(title);
                    return std::vector<SimulatedApp::LaunchWindow>{
                        {SimulatedWindow{.frame = place.frame,
                                         .spaces = {fixture.world.desktopID(0, place.desktop)},
                                         .title = title},
                         seconds(0.5)}};
                }};
    }

    void close(const std::vector<std::string>& titles) {
        for (const auto& title : titles)
            desktop().endProcess(processes.at(title));
        model->refresh(OnboardingPreview::keep);
    }

    const RestoreResult& restore(const SavedSetup& setup) {
        model->restorer().restoreSetup(setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
        EXPECT_TRUE(clock().runUntil([&] { return !model->status().isBusy(); }, seconds(300)))
            << "the restore ended without a question";
        EXPECT_FALSE(model->restoreState().restoreReview());
        return *model->restoreState().restoreResult();
    }

    // Every saved window's title shows once, on its Desktop at its frame.
    void expectAllInPlace() {
        model->refresh(OnboardingPreview::keep);
        for (const auto& [title, place] : places) {
            SCOPED_TRACE(title);
            std::vector<AppWindow> found;
            for (const auto& window : model->picture().windows())
                if (window.title == title)
                    found.push_back(window);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].frame, place.frame);
            EXPECT_EQ(found[0].spaces,
                      std::vector<std::uint64_t>{fixture.world.desktopID(0, place.desktop)});
        }
    }

    // The saved window whose command shows this title (a window on a Desktop not shown is saved
    // without its title).
    static SavedAssignment& savedWindow(SavedSetup& setup, const std::string& title) {
        const auto found = std::ranges::find_if(setup.assignments, [&](const auto& saved) {
            const auto& command = saved.launchCommand;
            return command && command->arguments.size() >= 3 && command->arguments[2] == title;
        });
        EXPECT_NE(found, setup.assignments.end()) << title;
        return *found;
    }

    static const RestoreWindowResult& line(const RestoreResult& result, std::uint32_t id) {
        const auto found = std::ranges::find(result.windows, id, &RestoreWindowResult::id);
        EXPECT_NE(found, result.windows.end()) << id;
        return *found;
    }

    std::vector<std::string> startedTitles() const {
        std::vector<std::string> titles;
        for (const auto& command : fixture.world.desktop.commandRequests())
            titles.push_back(command.arguments.size() >= 3 ? command.arguments[2]
                                                           : command.arguments.front());
        return titles;
    }
};

} // namespace wynfold::testing
