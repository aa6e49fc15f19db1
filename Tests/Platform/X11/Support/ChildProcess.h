// A process a test starts: the X server, the window manager, a client or an observing tool.
// Its output can be read line by line with a time limit; it is ended when the handle goes.
#pragma once

#include "TestSupport/Patience.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace wynfold::testing {

class ChildProcess {
public:
    enum class Errors { shown, dropped };

    // Starts `command` (looked up on PATH) with `environment` added to this process's. Its
    // standard output is kept for reading; its errors go where this process's go, or nowhere.
    // Nothing when the program cannot be started.
    static std::unique_ptr<ChildProcess>
    start(const std::vector<std::string>& command,
          const std::map<std::string, std::string>& environment, Errors errors = Errors::shown);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The next line of output, waiting at most `limit`; absent at the end or on time-out.
    std::optional<std::string> readLine(std::chrono::milliseconds limit);
    // Everything it writes until it exits, waiting at most `limit`; absent on time-out.
    std::optional<std::string> readAll(std::chrono::milliseconds limit);
    // Waits at most `limit` for it to exit; its exit status, absent on time-out.
    std::optional<int> waitForExit(std::chrono::milliseconds limit);
    // Asks it to end, then makes it.
    void stop();

private:
    ChildProcess(pid_t pid, int output)
        : pid_(pid)
        , output_(output) {}
    // Reads what is available within `limit` into the buffer; false at the end of the output.
    bool fill(std::chrono::milliseconds limit);

    pid_t pid_;
    int output_;
    std::string buffer_;
    bool exited_ = false;
    int status_ = 0;
};

// Runs `command` to its end (at most `limit`) and gives its output; absent when it could not
// run, failed or took too long. Its error messages are dropped: failing is an answer here.
std::optional<std::string> runTool(const std::vector<std::string>& command,
                                   const std::map<std::string, std::string>& environment,
                                   std::chrono::milliseconds limit = patience);

} // namespace wynfold::testing
