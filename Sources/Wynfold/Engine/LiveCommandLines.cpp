/*
 * Collects into one match the command lines of the processes, and the files of the programs, that
 * the saved assignments and windows call for. A reading asks the workspace only for what its two
 * maps do not hold yet, so repeated reads see one consistent picture until forget() empties them.
 * The free function uses a throwaway reading, so nothing carries over between its calls.
 */
#include "Wynfold/Engine/LiveCommandLines.h"

namespace wynfold {

CommandLineMatch CommandLineReading::read(platform::Workspace& workspace,
                                          const std::vector<SavedAssignment>& assignments,
                                          const std::vector<RestoreWindow>& windows) {
    CommandLineMatch commandLines;
    const auto processes = CommandLineMatch::processesToRead(assignments, windows);
    // With no process to read, the programs are not resolved either.
    if (processes.empty())
        return commandLines;
    for (const auto pid : processes) {
        auto known = processes_.find(pid);
        if (known == processes_.end())
            known = processes_.emplace(pid, workspace.processCommandLine(pid)).first;
        // An unreadable command line is kept as an absent entry, so the process is not asked about
        // again before forget().
        if (known->second)
            commandLines.add(pid, *known->second);
    }
    for (const auto& program : CommandLineMatch::programsToResolve(assignments, windows)) {
        auto known = programs_.find(program);
        if (known == programs_.end())
            known = programs_.emplace(program, workspace.programFile(program)).first;
        if (known->second)
            commandLines.addProgramFile(program, *known->second);
    }
    return commandLines;
}

void CommandLineReading::forget() {
    processes_.clear();
    programs_.clear();
}

CommandLineMatch readCommandLines(platform::Workspace& workspace,
                                  const std::vector<SavedAssignment>& assignments,
                                  const std::vector<RestoreWindow>& windows) {
    return CommandLineReading().read(workspace, assignments, windows);
}

} // namespace wynfold
