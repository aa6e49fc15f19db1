/*
 * Decides whether a live window may stand for a saved one by comparing the command lines behind
 * them. `processesToRead` and `programsToResolve` name what has to be looked up; the findings come
 * in through the `add` methods, and `allows` then answers from them. A process whose command was
 * not added is allowed, and a program without a resolved file stands for itself.
 */
#include "WynfoldCore/Matching/CommandLineMatch.h"

#include <algorithm>
#include <span>

namespace wynfold {

// The pointer leads into `saved`, so it must not outlive that assignment.
const LaunchCommand* CommandLineMatch::decidingCommand(const SavedAssignment& saved) {
    // A command shared by several windows of one process only opens the app: any of its windows
    // may be any saved one.
    if (!saved.launchCommand || !saved.launchCommand->windowOwnsProcess)
        return nullptr;
    return &*saved.launchCommand;
}

namespace {

// The apps with a saved window that kept a command of its own and a live window of a process.
std::set<std::string> appsToRead(const std::vector<SavedAssignment>& assignments,
                                 const std::vector<RestoreWindow>& windows) {
    // Keeps only apps found on both sides. With deciding commands saved for A and B and live
    // windows of B and C, the result is B alone, so no lookups are spent on the others.
    std::set<std::string> deciding;
    for (const auto& assignment : assignments)
        if (CommandLineMatch::decidingCommand(assignment) && !assignment.bundleID.empty())
            deciding.insert(assignment.bundleID);
    std::set<std::string> apps;
    for (const auto& window : windows)
        if (window.pid > 0 && deciding.contains(window.bundleID))
            apps.insert(window.bundleID);
    return apps;
}

} // namespace

std::set<std::int32_t>
CommandLineMatch::processesToRead(const std::vector<SavedAssignment>& assignments,
                                  const std::vector<RestoreWindow>& windows) {
    const auto apps = appsToRead(assignments, windows);
    std::set<std::int32_t> processes;
    for (const auto& window : windows)
        if (window.pid > 0 && apps.contains(window.bundleID))
            processes.insert(window.pid);
    return processes;
}

std::set<std::string>
CommandLineMatch::programsToResolve(const std::vector<SavedAssignment>& assignments,
                                    const std::vector<RestoreWindow>& windows) {
    const auto apps = appsToRead(assignments, windows);
    std::set<std::string> programs;
    for (const auto& assignment : assignments)
        if (const auto* command = decidingCommand(assignment);
            command && apps.contains(assignment.bundleID))
            programs.insert(command->executable);
    return programs;
}

void CommandLineMatch::add(std::int32_t pid, LaunchCommand command) {
    byProcess_.insert_or_assign(pid, std::move(command));
}

void CommandLineMatch::addProgramFile(const std::string& program, std::string file) {
    programFiles_.insert_or_assign(program, std::move(file));
}

void CommandLineMatch::addStartedProcesses(const StartedProcesses& started) {
    // Merges where the other two `add` methods replace: a second call for the same saved window
    // keeps the processes named earlier.
    for (const auto& [savedWindow, processes] : started)
        started_[savedWindow].insert(processes.begin(), processes.end());
}

bool CommandLineMatch::allows(const SavedAssignment& saved, const RestoreWindow& live) const {
    const auto* command = decidingCommand(saved);
    if (!command)
        return true;
    // Tested before the command lines, so a process started for this saved window matches even if
    // it now reports different arguments.
    if (const auto started = started_.find(saved.id);
        started != started_.end() && started->second.contains(live.pid))
        return true;
    const auto running = byProcess_.find(live.pid);
    return running == byProcess_.end() || sameCommandLine(*command, running->second);
}

std::vector<std::string> CommandLineMatch::comparedWords(const LaunchCommand& command) {
    // The executable takes the place of the first argument: `/usr/bin/foo` with `foo -n 2` gives
    // `/usr/bin/foo -n 2`. The size test keeps `begin() + 1` valid for an empty list.
    std::vector<std::string> words{command.executable};
    if (command.arguments.size() > 1)
        words.insert(words.end(), command.arguments.begin() + 1, command.arguments.end());
    return words;
}

// May return a reference to its own argument, so `program` must live as long as the result is
// used.
const std::string& CommandLineMatch::fileOf(const std::string& program) const {
    const auto file = programFiles_.find(program);
    return file == programFiles_.end() ? program : file->second;
}

bool CommandLineMatch::sameCommandLine(const LaunchCommand& saved,
                                       const LaunchCommand& running) const {
    const bool sameProgram = saved.executable == running.executable ||
                             fileOf(saved.executable) == fileOf(running.executable);
    const auto afterName = [](const std::vector<std::string>& arguments) {
        // Skips the first argument, and the `min` keeps the offset in range when there are none.
        // The rest must agree in number and order: `foo -a -b` does not match `foo -b -a`.
        return std::span(arguments).subspan(std::min<std::size_t>(1, arguments.size()));
    };
    return sameProgram &&
           std::ranges::equal(afterName(saved.arguments), afterName(running.arguments));
}

} // namespace wynfold
