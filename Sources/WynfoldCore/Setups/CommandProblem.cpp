/*
 * Makes the sentences that say why a saved command cannot start. commandTextProblem judges the
 * command's text without touching the file system; the three factories word what a caller has
 * found out about the program's file.
 */
#include "WynfoldCore/Setups/CommandProblem.h"

#include <algorithm>

namespace wynfold {
namespace {

// The search covers the string's whole length, so it finds a NUL that a C string function would
// take for the end.
bool holdsNUL(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

// shownWord keeps the sentence readable: a NUL in the path appears as \x00, and a long path is cut
// in its middle.
std::string named(const std::string& program) {
    return "“" + LaunchCommand::shownWord(program) + "”";
}

} // namespace

CommandProblem CommandProblem::missingProgram(const std::string& program) {
    return {Kind::programMissing, "The program " + named(program) + " is not there."};
}

CommandProblem CommandProblem::notRunnable(const std::string& program) {
    return {Kind::unusable, "The file " + named(program) + " is not a program that can be run."};
}

CommandProblem CommandProblem::unreachable(const std::string& program, const std::string& reason) {
    return {Kind::unusable,
            "The program " + named(program) + " cannot be reached: " + reason + "."};
}

std::optional<CommandProblem> commandTextProblem(const LaunchCommand& command) {
    if (holdsNUL(command.executable) || std::ranges::any_of(command.arguments, holdsNUL) ||
        (command.workingDirectory && holdsNUL(*command.workingDirectory)))
        return CommandProblem{CommandProblem::Kind::unusable,
                              "The saved command line of " + named(command.executable) +
                                  " holds a NUL character, which a program’s path, arguments "
                                  "and folder cannot hold."};
    // An empty program name ends up here too, as it does not start with a slash.
    if (!command.executable.starts_with('/'))
        return CommandProblem{CommandProblem::Kind::unusable,
                              "The program " + named(command.executable) +
                                  " is not named by its full path."};
    return std::nullopt;
}

} // namespace wynfold
