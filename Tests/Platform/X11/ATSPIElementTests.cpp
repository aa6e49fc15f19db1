// How the accessibility bus's elements become the platform's: roles, the frame that is a given
// X window, one element number per bus object, and when an app off the bus will stay off it.
#include "Platform/X11/ATSPIElementTable.h"
#include "Platform/X11/ATSPIFrameChoice.h"
#include "Platform/X11/ATSPIRegistration.h"
#include "Platform/X11/ATSPIRoles.h"

#include <gtest/gtest.h>

namespace wynfold::platform::x11 {
namespace {

// Only the text roles show the multi-line flag changing the result: "text" and "entry" become
// AXTextArea with it and AXTextField without, while "password text" stays AXTextField even when it
// is set. Names must match in case too, so "Push Button" falls through to AXGroup, the same role
// that "panel" and "filler" get.
TEST(ATSPIRoles, ReadAsThePlatformsRoles) {
    struct Case {
        const char* roleName;
        bool multiLine;
        const char* role;
    };
    const Case cases[] = {
        {"push button", false, "AXButton"},
        {"tool bar", false, "AXToolbar"},
        {"document web", false, "AXWebArea"},
        {"page tab list", false, "AXTabGroup"},
        {"list", false, "AXList"},
        {"list box", false, "AXList"},
        {"table", false, "AXTable"},
        {"tree table", false, "AXTable"},
        {"text", true, "AXTextArea"},
        {"text", false, "AXTextField"},
        {"entry", true, "AXTextArea"},
        {"entry", false, "AXTextField"},
        {"password text", true, "AXTextField"},
        {"menu", false, "AXMenu"},
        {"menu bar", false, "AXMenu"},
        {"menu item", false, "AXMenuItem"},
        {"check menu item", false, "AXMenuItem"},
        {"radio menu item", false, "AXMenuItem"},
        {"combo box", false, "AXPopUpButton"},
        {"toggle button", false, "AXCheckBox"},
        {"frame", false, "AXWindow"},
        {"panel", false, "AXGroup"},
        {"filler", false, "AXGroup"},
        {"Push Button", false, "AXGroup"},
        {"", false, "AXGroup"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(atspi::platformRole(test.roleName, test.multiLine), test.role)
            << test.roleName << (test.multiLine ? " (multi-line)" : "");
    // This answer has to agree with the table above: "entry" reads as two different roles
    // depending on the flag, while "password text" stays a text field with the flag set, so its
    // line count need not be known.
    EXPECT_TRUE(atspi::roleDependsOnLines("entry"));
    EXPECT_FALSE(atspi::roleDependsOnLines("password text"));
}

TEST(ATSPIFrameChoice, TheFrameOnTheClientWindowWithTheTitleAsTieBreak) {
    const Rect client{Point{10, 30}, Size{800, 600}};
    const auto frame = [](const char* path, std::optional<Rect> extents, const char* name) {
        return ATSPIFrame{{":1.7", path}, extents, name};
    };
    // Both browser windows lie exactly on the client rectangle, so place alone cannot tell them
    // apart and the title has to decide.
    const auto work = frame("/work", client, "about:blank - Chromium - Work");
    const auto home = frame("/home", client, "News - Chromium - Home");
    const auto popup = frame("/popup", Rect{Point{100, 60}, Size{600, 90}}, "");
    // A frame whose extents could not be had carries the same name as the "/work" frame, which
    // shows that a fitting title never makes up for a missing place.
    const auto unread = frame("/unread", std::nullopt, "about:blank - Chromium - Work");

    struct Case {
        std::vector<ATSPIFrame> frames;
        std::string title;
        std::optional<std::string> chosen;
    };
    // The window title is only the beginning of a frame's name: "about:blank - Chromium" has to
    // pick "about:blank - Chromium - Work", so comparing the two for equality would find nothing.
    // With two frames in place and a title that fits neither, the answer is no frame rather than a
    // guess.
    const Case cases[] = {
        {{popup, work, unread}, "anything", "/work"}, // placed alone: the title plays no part
        {{work, home}, "about:blank - Chromium", "/work"},
        {{work, home}, "News - Chromium", "/home"},
        {{work, home}, "Other - Chromium", std::nullopt},
        {{work, frame("/work2", client, "about:blank - Chromium - Home")},
         "about:blank - Chromium",
         std::nullopt}, // two windows alike in place and title: neither
        {{popup, unread}, "about:blank - Chromium", std::nullopt},
        {{}, "", std::nullopt},
    };
    for (const auto& test : cases) {
        const auto chosen = chooseFrame(test.frames, client, test.title);
        // Comparing paths is enough here because all the frames share the bus name ":1.7".
        EXPECT_EQ(chosen ? std::optional(chosen->path) : std::nullopt, test.chosen) << test.title;
    }
}

TEST(ATSPIElementTable, OneNumberPerObjectUntilTheTableStartsOver) {
    ATSPIElementTable table;
    const ATSPIReference button{":1.7", "/org/a11y/atspi/accessible/12"};
    const auto number = table.number(button);
    EXPECT_EQ(table.number(ATSPIReference{":1.7", "/org/a11y/atspi/accessible/12"}), number);
    EXPECT_NE(table.number({":1.8", "/org/a11y/atspi/accessible/12"}), number)
        << "the same path in another app is another object";
    EXPECT_EQ(table.reference(number), button);
    // Number 0 resolves to nothing even while the table holds an object, so it cannot be mistaken
    // for an element.
    EXPECT_EQ(table.reference(0), std::nullopt);

    // Each turn adds an object with a path not seen before, and the loop ends only once the table
    // has forgotten the first number. It therefore relies on the table having a limit.
    for (std::size_t i = 0; table.reference(number); ++i)
        table.number({":1.9", "/" + std::to_string(i)});
    // If the old number came back after the table started over, a caller still holding it could
    // not tell that it had been forgotten.
    EXPECT_NE(table.number(button), number) << "a forgotten object gets a new number";
    // Numbers stay below 2 to the power 56, which leaves the top eight bits of the 64-bit value
    // clear.
    EXPECT_LT(table.number(button), std::uint64_t{1} << 56);
}

TEST(ATSPIRegistration, OnlyAnAppThatMayHaveStartedBeforeAccessibilityStaysOffTheBus) {
    // The date itself is arbitrary; starts and the present are given as offsets in seconds from
    // it.
    const Date enabled{800000000};
    const struct {
        const char* name;
        // Empty means the start time is unknown, and then the app is not written off even 100 s
        // on.
        std::optional<Date> started;
        // Empty means accessibility was already on before this backend, so only the app's age
        // counts: at 60 s it is written off, at 2 s it is not.
        std::optional<Date> accessibilityEnabled;
        double now; // seconds after `enabled`
        // Near the moment of enabling, an app gets time to register: started at -0.5 it is still
        // awaited at 0.1 but given up at 10, and started at 0.5 it is given up at 10.5. One
        // started at 3 is never given up in these cases, neither after 9.9 s nor after 60 s. With
        // the clock set back to -50 the app's age is negative, and the answer is still true
        // instead of a wait for the clock to catch up.
        bool staysUnregistered;
    } cases[] = {
        {"started well before", enabled.adding(-60), enabled, 0.1, true},
        {"started just before: may have seen it", enabled.adding(-0.5), enabled, 0.1, false},
        {"… and has not registered 10 s on", enabled.adding(-0.5), enabled, 10, true},
        {"started just after: may not have seen it", enabled.adding(0.5), enabled, 10.5, true},
        {"started after, still coming up", enabled.adding(3), enabled, 12.9, false},
        // A busy machine: the app read the setting on, and registers late.
        {"started after, a minute without registering", enabled.adding(3), enabled, 63, false},
        {"on before this backend, started long ago", enabled.adding(-60), std::nullopt, 0, true},
        {"on before this backend, just started", enabled.adding(-2), std::nullopt, 0, false},
        {"start unknown", std::nullopt, enabled, 100, false},
        {"a clock set back", enabled.adding(-0.5), enabled, -50, true},
    };
    for (const auto& test : cases)
        EXPECT_EQ(atspiRegistration::staysUnregistered(test.started, test.accessibilityEnabled,
                                                       enabled.adding(test.now)),
                  test.staysUnregistered)
            << test.name;
}

} // namespace
} // namespace wynfold::platform::x11
