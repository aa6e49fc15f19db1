// The guide calls its test restore a success only when nothing was missed and a window was
// reached.
#include "WynfoldCore/Guide/FirstRestoreState.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// A full count of restored windows is not enough: a stop, a preparation error or trouble in the
// Desktop cleanup turns 1 of 1 restored into needsAttention.
TEST(FirstRestoreState, VerdictOfAFinishedRestore) {
    using State = FirstRestoreState;
    struct Case {
        // Printed when a row fails, since the loop reports the same source line for each row.
        const char* what;
        RestoreResult result;
        State verdict;
    };
    // Fields a row leaves out keep their defaults, so the row shows just what decides its verdict.
    // The counts have to account for the total: 2 restored and 1 skippedByPreference make 3, while
    // 1 restored out of 2 leaves a window nobody reported on.
    const Case cases[] = {
        {"all restored but one left closed by preference",
         {.total = 3, .restored = 2, .skippedByPreference = 1},
         State::restored},
        {"some restored, some already in place",
         {.total = 3, .restored = 1, .unchanged = 2},
         State::restored},
        {"every window already in place", {.total = 2, .unchanged = 2}, State::unchanged},
        {"one failed", {.total = 2, .restored = 1, .failed = 1}, State::needsAttention},
        {"one skipped", {.total = 2, .restored = 1, .skipped = 1}, State::needsAttention},
        {"stopped", {.total = 1, .restored = 1, .cancelled = true}, State::needsAttention},
        {"preparation failed",
         {.total = 1, .restored = 1, .preparationError = "Desktop movement is unavailable."},
         State::needsAttention},
        {"cleanup failed",
         {.total = 1, .restored = 1, .desktopCleanup = {.error = "Mission Control did not open."}},
         State::needsAttention},
        {"an extra Desktop left unverified",
         {.total = 1, .restored = 1, .desktopCleanup = {.unverified = 1}},
         State::needsAttention},
        {"a window not attempted", {.total = 2, .restored = 1}, State::needsAttention},
        {"no window counted at all", {}, State::needsAttention},
        {"every window left closed", {.total = 2, .skippedByPreference = 2}, State::needsAttention},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstRestoreState(c.result), c.verdict) << c.what;
}

} // namespace
} // namespace wynfold
