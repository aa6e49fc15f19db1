// The reason the guide reports for a first save that did not happen, from the capture the user
// previewed and the capture after the refused save.
#include "WynfoldCore/Guide/OnboardingSaveFailure.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

TEST(OnboardingSaveFailure, ReasonByCaptures) {
    const SetupCapture empty{};
    const SetupCapture one{.assignments = {SavedAssignment{.id = 7, .pid = 1, .displayID = "A"}}};
    const SetupCapture leftOut{.omittedApps = {"Player"}};
    const struct {
        const char* name;
        SetupCapture previewed;
        std::optional<SetupCapture> current;
        const char* reason;
    } cases[] = {
        {"no capture now", one, std::nullopt, "requirements"},
        {"same, no windows", empty, empty, "empty"},
        {"same, with windows", one, one, "save"},
        {"a window went", one, empty, "preview_changed"},
        {"an app left out since", empty, leftOut, "preview_changed"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(onboardingSaveFailureReason(test.previewed, test.current), test.reason)
            << test.name;
}

} // namespace
} // namespace wynfold
