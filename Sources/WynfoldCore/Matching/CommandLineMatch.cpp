#include "WynfoldCore/Matching/CommandLineMatch.h"

#include <algorithm>
#include <ranges>

namespace wynfold {

const LaunchCommand* CommandLineMatch::decidingCommand(const SavedAssignment& saved) {
    // A command shared by several windows of one process only opens the app: any of its windows
    // may be any saved one.
    if (!saved.launchCommand || !saved.launchCommand->windowOwnsProcess)
        return nullptr;
    return &*saved.launchCommand;
}

std::set<std::int32_t>
CommandLineMatch::processesToRead(const std::vector<SavedAssignment>& assignments,
                                  const std::vector<RestoreWindow>& windows) {
    std::set<std::string> apps;
    for (const auto& assignment : assignments)
        if (decidingCommand(assignment) && !assignment.bundleID.empty())
            apps.insert(assignment.bundleID);
    std::set<std::int32_t> processes;
    for (const auto& window : windows)
        if (window.pid > 0 && apps.contains(window.bundleID))
            processes.insert(window.pid);
    return processes;
}

void CommandLineMatch::add(std::int32_t pid, LaunchCommand command) {
    byProcess_.insert_or_assign(pid, std::move(command));
}

bool CommandLineMatch::allows(const SavedAssignment& saved, const RestoreWindow& live) const {
    const auto* command = decidingCommand(saved);
    if (!command)
        return true;
    const auto running = byProcess_.find(live.pid);
    return running == byProcess_.end() || sameCommandLine(*command, running->second);
}

std::vector<std::string> CommandLineMatch::comparedWords(const LaunchCommand& command) {
    std::vector<std::string> words{command.executable};
    if (command.arguments.size() > 1)
        words.insert(words.end(), command.arguments.begin() + 1, command.arguments.end());
    return words;
}

bool CommandLineMatch::sameCommandLine(const LaunchCommand& a, const LaunchCommand& b) {
    const auto afterName = std::views::drop(1);
    return a.executable == b.executable &&
           std::ranges::equal(a.arguments | afterName, b.arguments | afterName);
}

} // namespace wynfold
