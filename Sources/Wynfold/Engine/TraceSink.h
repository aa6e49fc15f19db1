// Where the window engine counts and times its own operations while a restore runs. Whoever
// runs the restore gives the engine its trace for that long; without one the engine keeps
// nothing. Times come in as instants of the app's clock.
#pragma once

#include "Platform/Time/Instant.h"

#include <string>

namespace wynfold {

class TraceSink {
public:
    virtual ~TraceSink() = default;

    // One more event under `key`.
    virtual void count(const std::string& key) = 0;
    // Adds the seconds from `since` to `now` to the duration under `key`.
    virtual void record(const std::string& key, platform::Instant since, platform::Instant now) = 0;
};

} // namespace wynfold
