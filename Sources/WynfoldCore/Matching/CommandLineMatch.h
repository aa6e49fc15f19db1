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
    // Knows no command line, so every pair may match.
    CommandLineMatch() = default;

    // The processes whose command lines can keep a live window from a saved one: those of the
    // live windows of each app with a saved window that kept the command of a process of its own.
    static std::set<std::int32_t> processesToRead(const std::vector<SavedAssignment>& assignments,
                                                  const std::vector<RestoreWindow>& windows);

    // Notes the command line that process `pid` runs.
    void add(std::int32_t pid, LaunchCommand command);

    // False only when the saved window kept the command of a process of its own and the live
    // window's process is known to run another command line. Where either side has no command
    // line, the other clues decide.
    bool allows(const SavedAssignment& saved, const RestoreWindow& live) const;

    // The saved command that decides for this saved window, when one does.
    static const LaunchCommand* decidingCommand(const SavedAssignment& saved);
    // One program with the same arguments. The name a program is given as its first argument is
    // only what it calls itself, and the folder it runs in does not make it another command.
    static bool sameCommandLine(const LaunchCommand& a, const LaunchCommand& b);
    // What `sameCommandLine` compares, as one value: the program, then the arguments after its
    // name.
    static std::vector<std::string> comparedWords(const LaunchCommand& command);

private:
    std::map<std::int32_t, LaunchCommand> byProcess_;
};

} // namespace wynfold
