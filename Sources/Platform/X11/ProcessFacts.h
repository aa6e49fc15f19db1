// What the kernel tells about processes and the machine, read from /proc.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold::platform::x11 {

// When the process started, to the kernel's clock tick; absent when there is no such process.
std::optional<Date> processStartDate(std::int32_t pid);
// The process's executable, absent when it cannot be told.
std::optional<std::string> processExecutable(std::int32_t pid);
// The process exists and has not ended (a process that ended but was not collected yet has).
bool processIsRunning(std::int32_t pid);
// The machine's boot id, upper case; it changes at every boot.
std::optional<std::string> bootID();
// The process at the other end of a local socket, absent for a connection to another machine.
std::optional<std::int32_t> peerProcess(int socket);

} // namespace wynfold::platform::x11
