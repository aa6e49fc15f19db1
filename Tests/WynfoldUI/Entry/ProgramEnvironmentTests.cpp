// What the program reads from its environment before it starts, and what it says when it cannot
// start.
#include "WynfoldUI/Entry/ProgramEnvironment.h"

#include <gtest/gtest.h>
#include <map>

namespace wynfold::ui {
namespace {

using Variables = std::map<std::string, std::string>;

// Answers the reader from a map instead of the process environment, so a case names exactly the
// variables that are set and those of the test machine have no say.
Result<ProgramEnvironment, std::string> read(const Variables& variables) {
    return ProgramEnvironment::read([&](std::string_view name) -> std::optional<std::string> {
        // The map compares plain strings, so the view has to become a string before the lookup.
        const auto found = variables.find(std::string(name));
        // A missing name gives nullopt, which keeps an unset variable apart from one set to an
        // empty string.
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    });
}

TEST(ProgramEnvironment, ChoosesTheBackendAndSaysPlainlyWhatIsMissing) {
    const auto x11 = read({{"HOME", "/home/ada"}, {"DISPLAY", ":0"}});
    ASSERT_TRUE(x11);
    EXPECT_EQ(x11->backend, BackendRequest::automatic);
    EXPECT_EQ(x11->folders.data, "/home/ada/.local/share/Vantrel");
    EXPECT_FALSE(x11->reportsExposure);

    // There is no DISPLAY here. The first refusal below has the same Wayland session without the
    // backend variable, so it is the request for the simulated desktop that lets this one start.
    const auto simulated = read({{"HOME", "/home/ada"},
                                 {"WAYLAND_DISPLAY", "wayland-0"},
                                 {"WYNFOLD_BACKEND", "simulated"},
                                 {"WYNFOLD_REPORT_EXPOSED", "1"}});
    ASSERT_TRUE(simulated);
    EXPECT_EQ(simulated->backend, BackendRequest::simulated);
    EXPECT_TRUE(simulated->reportsExposure);

    // Each row fails for a different reason: no X11 display, an unknown backend name although a
    // display is there, no graphical session at all, and no folder to keep files in.
    const struct {
        Variables variables;
        std::string sentence;
    } refusals[] = {
        {{{"HOME", "/home/ada"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         "No X11 display could be reached. Start Wynfold in an X11 session, or set "
         "WYNFOLD_BACKEND=simulated to try the simulated desktop."},
        {{{"HOME", "/home/ada"}, {"DISPLAY", ":0"}, {"WYNFOLD_BACKEND", "wayland"}},
         "WYNFOLD_BACKEND must be “x11” or “simulated”. Unset it to use this X11 session."},
        {{{"HOME", "/home/ada"}, {"WYNFOLD_BACKEND", "simulated"}},
         "Wynfold needs a graphical session to show its window. Start it from your desktop "
         "session."},
        {{{"DISPLAY", ":0"}},
         "Wynfold cannot tell where to keep its files: set HOME (or XDG_DATA_HOME and "
         "XDG_CONFIG_HOME) to an absolute folder."},
    };
    for (const auto& example : refusals) {
        const auto environment = read(example.variables);
        // This must stop the test, since the next line reads an error that only a failed result
        // holds.
        ASSERT_FALSE(environment);
        EXPECT_EQ(environment.error(), example.sentence);
    }
}

} // namespace
} // namespace wynfold::ui
