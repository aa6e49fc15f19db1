/*
 * Adds the command line of its process to a saved window where an app entry is missing or cannot
 * tell the app's processes apart. A first pass counts windows per process of each app, and the
 * second relies on those finished counts.
 */
#include "WynfoldCore/Setups/LaunchCommandCapture.h"

#include "WynfoldCore/Setups/BrowserProfile.h"

#include <map>
#include <set>

namespace wynfold {
namespace {

// One run of a process: a pid taken over by a later process is another one.
using Process = std::pair<std::int32_t, std::optional<Date>>;

Process processOf(const SavedAssignment& assignment) {
    return {assignment.pid, assignment.launchDate};
}

} // namespace

void addLaunchCommands(std::vector<SavedAssignment>& assignments,
                       const LaunchCommandSources& sources) {
    std::map<std::string, std::map<Process, int>> windowsByApp; // app → process → windows
    for (const auto& assignment : assignments)
        if (!assignment.bundleID.empty() &&
            assignment.bundleID != BrowserProfile::browserBundleID && assignment.pid > 0)
            ++windowsByApp[assignment.bundleID][processOf(assignment)];

    std::map<std::int32_t, std::optional<LaunchCommand>> commandLines;
    for (auto& assignment : assignments) {
        const auto app = windowsByApp.find(assignment.bundleID);
        if (app == windowsByApp.end())
            continue;
        const auto& processes = app->second;
        // One process with an app entry needs no command. Two terminal windows with pids 10 and 11
        // count as two processes, so both go on even with an entry.
        if (processes.size() < 2 && sources.hasAppEntry(assignment.bundleID))
            continue;
        auto read = commandLines.find(assignment.pid);
        // Each pid is read once, and a failed read is remembered as well.
        if (read == commandLines.end())
            read = commandLines.emplace(assignment.pid, sources.commandLine(assignment.pid)).first;
        if (!read->second)
            continue;
        assignment.launchCommand = read->second;
        // True when this process had a count of one; two windows sharing a pid both get false.
        assignment.launchCommand->windowOwnsProcess = processes.at(processOf(assignment)) == 1;
    }
}

} // namespace wynfold
