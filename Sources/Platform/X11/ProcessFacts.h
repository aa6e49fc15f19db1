// What the kernel tells about processes and the machine, read from /proc.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace wynfold::platform::x11 {

// The process's executable, absent when it cannot be told.
std::optional<std::string> processExecutable(std::int32_t pid);
// The machine's boot id, upper case; it changes at every boot.
std::optional<std::string> bootID();
// The process at the other end of a local socket, absent for a connection to another machine.
std::optional<std::int32_t> peerProcess(int socket);

// The facts above for processes asked about again and again: a process's start time and
// executable are read once per process id and start time, so that each later question costs
// one read of its stat line, which tells whether it still runs and whether it is still the same
// process.
class ProcessFactsCache {
public:
    struct Facts {
        std::optional<Date> started;
        std::optional<std::string> executable;
    };

    // The facts of a running process; absent when it never ran, ended, or was not collected.
    std::optional<Facts> facts(std::int32_t pid);
    // The machine's boot id, read once.
    const std::optional<std::string>& bootID();

private:
    struct Known {
        std::string startTicks; // since boot, field 22 of the stat line
        Facts facts;
    };
    std::map<std::int32_t, Known> known_;
    std::optional<double> bootTime_;
    std::optional<std::optional<std::string>> bootID_;
};

} // namespace wynfold::platform::x11
