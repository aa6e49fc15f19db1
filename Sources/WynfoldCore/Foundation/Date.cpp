/*
 * Reads the system clock as fractional Unix seconds and shifts them to the 2001 reference.
 */
#include "WynfoldCore/Foundation/Date.h"

#include <chrono>

namespace wynfold {

Date Date::now() {
    using namespace std::chrono;
    const auto sinceEpoch = duration<double>(system_clock::now().time_since_epoch());
    return fromUnixSeconds(sinceEpoch.count());
}

} // namespace wynfold
