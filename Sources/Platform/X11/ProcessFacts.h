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
// How many files under /proc this process has opened or read through the functions here so
// far, for the benchmarks: it does not depend on the machine's load.
std::uint64_t processFileReads();

// The facts above for processes asked about again and again. A process's start time and
// executable are read once, when it is first asked about; from then on the kernel tells of its
// end (a pidfd per process, all in one epoll set), so a later question reads nothing under /proc
// and costs one system call however many processes are known. A pid that a new process took
// over is never taken for the old process: the old one's end was told first. Where the kernel
// cannot watch a process (no pidfd), its stat line is read again at each question instead,
// which tells whether it still runs and whether it is still the same process.
class ProcessFactsCache {
public:
    struct Facts {
        std::optional<Date> started;
        std::optional<std::string> executable;
    };

    ProcessFactsCache();
    ~ProcessFactsCache();
    ProcessFactsCache(const ProcessFactsCache&) = delete;
    ProcessFactsCache& operator=(const ProcessFactsCache&) = delete;

    // The facts of a running process; absent when it never ran, ended, or was not collected.
    std::optional<Facts> facts(std::int32_t pid);
    // Takes in the ends of watched processes that the kernel told of; a change of `generation`
    // says whether there were any.
    void takeEnded();
    // Changes whenever what the cache knows changes: a process read for the first time or again,
    // one that ended, one found not to run. Equal generations give equal answers to `facts`
    // for the processes asked about in between, as long as `watchesAll` holds.
    std::uint64_t generation() const { return generation_; }
    // Whether every known process is watched, so that its end changes the generation without
    // any question asked about it.
    bool watchesAll() const { return unwatched_ == 0; }
    // The machine's boot id, read once.
    const std::optional<std::string>& bootID();

    // How many processes are watched at most; any beyond are read at each question.
    static constexpr std::size_t watchLimit = 512;

private:
    struct Known {
        std::string startTicks; // since boot, field 22 of the stat line
        Facts facts;
        int watch = -1; // the pidfd, -1 when the process is not watched
    };
    // Reads the process's facts, watched for its end when the kernel can; absent when it does
    // not run.
    std::optional<Known> read(std::int32_t pid);
    void forget(std::map<std::int32_t, Known>::iterator known);

    std::map<std::int32_t, Known> known_;
    std::size_t watched_ = 0;
    std::size_t unwatched_ = 0;
    int ends_ = -1; // the epoll set of the pidfds
    std::uint64_t generation_ = 0;
    std::optional<double> bootTime_;
    std::optional<std::optional<std::string>> bootID_;
};

} // namespace wynfold::platform::x11
