// A bound on a synchronous call that could block forever (a start that opens a FIFO, a read that
// never ends): when the call has not returned within the limit, the test program ends there with
// a message naming it, instead of holding the run until the runner's own time-out. It measures
// nothing: how long such a call takes is a benchmark's business.
#pragma once

#include "TestSupport/Patience.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace wynfold::testing {

class HangLimit {
public:
    explicit HangLimit(std::string what, std::chrono::milliseconds limit = patience);
    // The call returned: the limit no longer applies.
    ~HangLimit();
    HangLimit(const HangLimit&) = delete;
    HangLimit& operator=(const HangLimit&) = delete;

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable returned_;
    bool done_ = false;
    std::thread watch_;
};

} // namespace wynfold::testing
