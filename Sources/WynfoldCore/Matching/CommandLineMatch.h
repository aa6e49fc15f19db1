// Whether a live window can stand for a saved window as far as the command lines of their
// processes tell. A program that shows each window from a process of its own (a terminal, a
// calculator) tells its windows apart by the command each was started with: another window of
// that program, started with another command, is never the closed one, which a start of its own
// brings back.
#pragma once

#include "WynfoldCore/Setups/LaunchCommand.h"
#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

class CommandLineMatch {
public:
    // Saved window number to the processes a restore started for it.
    using StartedProcesses = std::map<std::uint32_t, std::set<std::int32_t>>;

    // Knows no command line, so every pair may match.
    CommandLineMatch() = default;

    // The processes whose command lines can keep a live window from a saved one: those of the
    // live windows of each app with a saved window that kept the command of a process of its own.
    static std::set<std::int32_t> processesToRead(const std::vector<SavedAssignment>& assignments,
                                                  const std::vector<RestoreWindow>& windows);
    // The programs that the saved commands of those apps name, whose files decide what a start
    // of them runs now.
    static std::set<std::string> programsToResolve(const std::vector<SavedAssignment>& assignments,
                                                   const std::vector<RestoreWindow>& windows);

    // Notes the command line that process `pid` runs; its program is the file the process runs.
    void add(std::int32_t pid, LaunchCommand command);
    // Notes the file that the program path `program` runs now, every link in it followed. A
    // program moved since the save and replaced by a link, or a saved command that names a link,
    // runs the same file as the process that a start of it shows.
    void addProgramFile(const std::string& program, std::string file);
    // Notes the processes a restore started for saved windows: whatever they run, their windows
    // may stand for the saved window they were started for.
    void addStartedProcesses(const StartedProcesses& started);

    // False only when the saved window kept the command of a process of its own and the live
    // window's process, not one started for this saved window, is known to run another command
    // line. Where either side has no command line, the other clues decide.
    bool allows(const SavedAssignment& saved, const RestoreWindow& live) const;
    // A process was started for this saved window, so `allows` may differ from that of another
    // saved window with the same command.
    bool hasStartedProcesses(std::uint32_t savedWindow) const {
        return started_.contains(savedWindow);
    }

    // The saved command that decides for this saved window, when one does.
    static const LaunchCommand* decidingCommand(const SavedAssignment& saved);
    // What compares two command lines, as one value: the program, then the arguments after its
    // name. The name a program is given as its first argument is only what it calls itself, and
    // the folder it runs in does not make it another command.
    static std::vector<std::string> comparedWords(const LaunchCommand& command);

    bool operator==(const CommandLineMatch&) const = default;

private:
    // The file the program path runs, where it was resolved; else the path itself.
    const std::string& fileOf(const std::string& program) const;
    bool sameCommandLine(const LaunchCommand& saved, const LaunchCommand& running) const;

    std::map<std::int32_t, LaunchCommand> byProcess_;
    std::map<std::string, std::string> programFiles_;
    StartedProcesses started_;
};

} // namespace wynfold
