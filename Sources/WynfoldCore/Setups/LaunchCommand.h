// How a saved window's program is started again when no app entry can open it: the command line
// its process was started with, kept at capture. It is run as it is, never through a shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold {

struct LaunchCommand {
    // Each text holds the bytes the system gave, which need not be UTF-8.
    std::string executable;             // absolute path of the program the process ran
    std::vector<std::string> arguments; // the process's argument vector, its program name first
    std::optional<std::string> workingDirectory; // absolute path of the folder it ran in
    // The window's process showed no other window of its app at capture (a terminal and the
    // like start one process per window), so running the command brings back this window alone.
    bool windowOwnsProcess = false;
    // Names of the environment variables that what started the process set for it alone (a
    // wrapper such as `env TZ=UTC xclock`), as they stood apart from the environment a restore
    // starts the program in. A restore keeps the command line only, so it runs without them.
    std::vector<std::string> wrapperVariables;

    // How much of a command the app shows in one place: a tooltip's or a sentence's share.
    static constexpr std::size_t shownTextLimit = 160; // characters of `shownText`
    static constexpr std::size_t shownWordLimit = 120; // characters of `shownWord`

    // The command as a user would type it in a shell: the program, then the arguments after its
    // name, each quoted where it has to be; bytes that are not text are written as \xHH within
    // $'…', so that the text pasted into a shell runs the very same bytes.
    std::string displayText() const;
    // `displayText` cut in its middle to `shownTextLimit` characters.
    std::string shownText() const;
    // One word of a command (its program, an argument, its folder) as a sentence names it:
    // control characters and bytes that are not UTF-8 as \xHH, cut in its middle to
    // `shownWordLimit` characters.
    static std::string shownWord(std::string_view word);

    bool operator==(const LaunchCommand&) const = default;
};

} // namespace wynfold
