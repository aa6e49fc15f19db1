// How long a test waits on the real clock for something it expects: a window to be listed, a
// process to answer or to end, a page to show what the model holds. Long enough for a sanitizer
// build starting whole programs on a loaded two-core machine; every wait returns the moment its
// condition holds, so only a failing run waits this long.
#pragma once

#include <chrono>

namespace wynfold::testing {

inline constexpr std::chrono::milliseconds patience = std::chrono::seconds(60);

} // namespace wynfold::testing
