/*
 * A second thread waits for the destructor's signal and ends the whole process if the limit passes
 * first.
 */
#include "TestSupport/HangLimit.h"

#include <cstdio>
#include <cstdlib>

namespace wynfold::testing {

HangLimit::HangLimit(std::string what, std::chrono::milliseconds limit)
    : what_(std::move(what)) {
    watch_ = std::thread([this, limit] {
        std::unique_lock lock(mutex_);
        if (returned_.wait_for(lock, limit, [this] { return done_; }))
            return;
        std::fprintf(stderr, "Hung: %s did not return within %lld s.\n", what_.c_str(),
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
        std::fflush(stderr);
        // Skips destructors and exit handlers, which could wait on the hung call; it need not
        // flush streams either, hence the explicit flush.
        std::_Exit(EXIT_FAILURE);
    });
}

HangLimit::~HangLimit() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    returned_.notify_one();
    watch_.join();
}

} // namespace wynfold::testing
