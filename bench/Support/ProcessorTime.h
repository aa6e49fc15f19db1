// The processor time this process has taken so far, all threads: what a benchmark compares with
// the wall time to say how busy the code it watched kept the machine.
#pragma once

#include <time.h>

namespace wynfold::bench {

inline double processorSeconds() {
    timespec taken{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &taken);
    return static_cast<double>(taken.tv_sec) + static_cast<double>(taken.tv_nsec) / 1e9;
}

} // namespace wynfold::bench
