/*
 * Builds in memory the setups that tests compare with the stored JSON and pass to the encoders,
 * and gives the path under which a stored fixture is found. The first setup is dense, with numbers
 * at the ends of their ranges, text outside ASCII and optional values both present and absent; the
 * second is nearly bare. The reading test compares the decoded file with these setups by equality,
 * so a value changed here has to change in the JSON too.
 */
#include "Setups/SetupFixtures.h"

namespace wynfold::testing {

// The folder comes from a macro that the build must define as a string. The name is simply
// appended after a slash, and whether the file exists shows only when it is read.
std::string fixturePath(const std::string& name) {
    return std::string(WYNFOLD_FIXTURES_DIR) + "/" + name;
}

// The order matters to callers: tests reach for the first window and the first restore layout of
// setup 0, and rename setup 1. The list is returned by value, so a test can alter its copy without
// affecting another.
std::vector<SavedSetup> twoSetupsUsingEveryField() {
    // The two screen ids and the session string are named once and used in the windows, the
    // screens and the restore layout, so these records all refer to the same screens and session.
    const std::string builtIn = "37D8832A-2D66-02CA-B9F7-8F30A301B230";
    const std::string external = "9A1E4D52-0B7C-4C11-8E0D-3F2A6B5C4D10";
    const std::string session = "boot-1/dock-77/1700000000";
    // This identity has no browser profile, while the same window's `windowIdentity` below has
    // one. A reader that mixed up the two fields would therefore fail the comparison.
    const SavedWindowIdentity editorIdentity{"main", "file:///home/u/notes.txt", std::nullopt};

    // The first window's id is 2^32 - 1 and its Desktop id 2^64 - 1, a value that would round to
    // 2^64 if it passed through a double. The lowest pid is written as a subtraction because
    // 2147483648 does not fit a 32-bit int. The second window has an empty bundle id, an identity
    // with nothing in it and an empty last argument, which must stay distinct from absent ones.
    // The parsed UUID is dereferenced unchecked, so its text must be well formed.
    SavedSetup studio{
        .id = *UUID::parse("5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A21"),
        .name = "Studio",
        .savedAt = Date{786000000.25},
        .assignments =
            {
                SavedAssignment{
                    .id = 4294967295u,
                    .pid = -2147483647 - 1,
                    .bundleID = "org.example.Editor",
                    .appName = "Editor \"Pro\" – Ünïcode",
                    .launchDate = Date{-12.5},
                    .displayID = builtIn,
                    .desktopIndex = 2,
                    .desktopID = 18446744073709551615ull,
                    .desktopUUID = "0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9",
                    .desktopSessionID = session,
                    .windowSize = Size{1280.5, 800},
                    .windowPlacement = SavedWindowPlacement{Rect::make(-1440, 25, 1280.5, 800),
                                                            Rect::make(-1440, 0, 1440, 875)},
                    .windowTitle = "notes.txt — Editor",
                    .lastMatchedWindow =
                        RestoreWindow{991, 2147483647, "org.example.Editor", Date{786000100},
                                      "notes.txt", editorIdentity},
                    .windowIdentity = SavedWindowIdentity{"main", "file:///home/u/notes.txt",
                                                          BrowserProfile{"Profile 2", "Work"}},
                },
                SavedAssignment{
                    .id = 0,
                    .pid = 0,
                    .bundleID = "",
                    .appName = "Terminal",
                    .displayID = external,
                    .desktopIndex = 3,
                    .windowIdentity = SavedWindowIdentity{},
                    .launchCommand =
                        LaunchCommand{.executable = "/usr/bin/xterm",
                                      .arguments = {"xterm", "-T", "Build log — main", ""},
                                      .workingDirectory = "/home/u/src",
                                      .windowOwnsProcess = true},
                },
            },
        .screens = std::vector<SavedScreen>{{builtIn, "Built-in Display", true},
                                            {external, "Desk Monitor", std::nullopt}},
        .restoreLayouts =
            std::vector<SavedRestoreLayout>{
                {
                    .screenIDs = {external, builtIn},
                    .screenMapping = {{builtIn, external}},
                    .destinations =
                        {
                            SavedDesktopDestination{
                                .source = {builtIn, 18446744073709551615ull, std::nullopt},
                                .displayID = external,
                                .desktopID = 42,
                                .desktopUUID = "6F1C2D3E-4A5B-4C6D-8E7F-901A2B3C4D5E",
                                .sessionID = session,
                                .preservesOrdinal = false,
                            },
                            SavedDesktopDestination{
                                .source = {builtIn, std::nullopt, 3},
                                .displayID = builtIn,
                                .desktopID = 7,
                            },
                        },
                },
            },
        .appOpeningPolicy = AppOpeningPolicy::always,
    };
    // An empty window list is not the same as a missing one: the `assignments` key is required
    // when reading. Screens and restore layouts are left absent, while the policy is set
    // explicitly and so must appear in the written text.
    SavedSetup empty{
        .id = *UUID::parse("A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F"),
        .name = "Empty",
        .savedAt = Date{0},
        .assignments = {},
        .appOpeningPolicy = AppOpeningPolicy::useGlobal,
    };
    return {studio, empty};
}

} // namespace wynfold::testing
