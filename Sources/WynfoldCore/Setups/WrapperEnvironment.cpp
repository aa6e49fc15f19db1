/*
 * Finds the variables a process was given for itself alone by comparing three environments: its
 * own, its parent's and the one a restore uses. `environmentFromBlock` turns a raw block into the
 * map that `wrapperVariables` compares. Only names are reported, and the per-start variables are
 * left out whichever way they differ.
 */
#include "WynfoldCore/Setups/WrapperEnvironment.h"

#include <algorithm>
#include <array>
#include <set>

namespace wynfold {
namespace {

// Set by a shell or a launcher for each start, whatever starts it: none tells of a wrapper. A
// restore gives the program the display it runs on itself.
constexpr std::array<std::string_view, 10> perStartVariables{"_",
                                                             "SHLVL",
                                                             "PWD",
                                                             "OLDPWD",
                                                             "DISPLAY",
                                                             "DESKTOP_STARTUP_ID",
                                                             "XDG_ACTIVATION_TOKEN",
                                                             "GIO_LAUNCHED_DESKTOP_FILE",
                                                             "GIO_LAUNCHED_DESKTOP_FILE_PID",
                                                             "BAMF_DESKTOP_FILE_HINT"};

// False both for a missing name and for another value, so either counts as a difference.
bool holds(const Environment& environment, const std::string& name, const std::string& value) {
    const auto found = environment.find(name);
    return found != environment.end() && found->second == value;
}

} // namespace

Environment environmentFromBlock(std::string_view block) {
    Environment environment;
    while (!block.empty()) {
        const auto end = block.find('\0');
        const auto entry = block.substr(0, end);
        // A last entry without its NUL is still taken, and the empty rest then ends the loop.
        block = end == std::string_view::npos ? std::string_view() : block.substr(end + 1);
        // Only the first "=" divides, so "A=b=c" is A with the value "b=c". An entry that starts
        // with "=" has no name and is skipped.
        const auto equals = entry.find('=');
        if (equals == std::string_view::npos || equals == 0)
            continue;
        environment.emplace(std::string(entry.substr(0, equals)),
                            std::string(entry.substr(equals + 1)));
    }
    return environment;
}

std::vector<std::string> wrapperVariables(const Environment& process, const Environment& parent,
                                          const Environment& restore) {
    const auto isPerStart = [](std::string_view name) {
        return std::ranges::find(perStartVariables, name) != perStartVariables.end();
    };
    std::set<std::string> names;
    // With TZ=UTC in the process alone, TZ is named. If the parent or the restore also has TZ=UTC,
    // it is not, since the value was inherited or will come back anyway.
    for (const auto& [name, value] : process)
        if (!isPerStart(name) && !holds(parent, name, value) && !holds(restore, name, value))
            names.insert(name);
    // Unset for it alone: the restore's environment would give it back.
    for (const auto& [name, value] : parent)
        if (!isPerStart(name) && !process.contains(name) && restore.contains(name))
            names.insert(name);
    return {names.begin(), names.end()};
}

} // namespace wynfold
