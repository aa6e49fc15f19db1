// libFuzzer target for the command-line matcher: any two command lines, with or without a link
// between their programs, must give the answer the compared words give, the same both ways, and
// a process started for the saved window must always be allowed. scripts/fuzz builds it with
// clang and runs it briefly.
#include "WynfoldCore/Matching/CommandLineMatch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using wynfold::CommandLineMatch;
using wynfold::LaunchCommand;

// Reads words split at NUL bytes until a 0x01 byte or the end: the program first, then its
// argument vector.
LaunchCommand readCommand(std::string_view& bytes) {
    LaunchCommand command{.windowOwnsProcess = true};
    std::vector<std::string> words{""};
    while (!bytes.empty() && bytes.front() != '\x01') {
        if (bytes.front() == '\0')
            words.emplace_back();
        else
            words.back().push_back(bytes.front());
        bytes.remove_prefix(1);
    }
    if (!bytes.empty())
        bytes.remove_prefix(1);
    command.executable = words.front();
    command.arguments.assign(words.begin() + 1, words.end());
    return command;
}

wynfold::SavedAssignment savedWindow(LaunchCommand command) {
    wynfold::SavedAssignment saved;
    saved.id = 7;
    saved.bundleID = "program";
    saved.launchCommand = std::move(command);
    return saved;
}

wynfold::RestoreWindow liveWindow(std::int32_t pid) {
    wynfold::RestoreWindow live;
    live.pid = pid;
    live.bundleID = "program";
    return live;
}

void check(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte says whether the second program is a link to the first one's file.
    const bool linked = data[0] & 1;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto first = readCommand(bytes);
    const auto second = readCommand(bytes);

    const auto decide = [&](const LaunchCommand& saved, const LaunchCommand& running,
                            bool started) {
        CommandLineMatch match;
        match.add(42, running);
        if (linked)
            match.addProgramFile(second.executable, first.executable);
        if (started)
            match.addStartedProcesses({{7, {42}}});
        return match.allows(savedWindow(saved), liveWindow(42));
    };

    const bool sameWords =
        CommandLineMatch::comparedWords(first) == CommandLineMatch::comparedWords(second);
    auto linkedSecond = second;
    if (linked)
        linkedSecond.executable = first.executable;
    const bool sameAfterLinks =
        CommandLineMatch::comparedWords(first) == CommandLineMatch::comparedWords(linkedSecond);

    check(decide(first, second, false) == sameAfterLinks);
    check(decide(first, second, false) == decide(second, first, false));
    check(!sameWords || decide(first, second, false));
    check(decide(first, second, true));
    return 0;
}
