// When a restore asks the user to review its screens, windows and browser profiles: only when
// something is unclear, or for every saved window, in which case no window moves before the
// answer.
#pragma once

namespace wynfold {

enum class ReviewOptions {
    whenUnclear,
    everyWindow,
};

} // namespace wynfold
