// The live windows that recovery's preserved windows stand for.
#include "WynfoldCore/Recovery/AppWindowRecovery.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

const Date launch{700000000};

AppWindow window(std::uint32_t id, std::string title, std::optional<Date> launchDate = launch) {
    return AppWindow{.id = id,
                     .pid = 42,
                     .bundleID = "org.example.Editor",
                     .title = std::move(title),
                     .launchDate = launchDate};
}

TEST(AppWindowRecovery, ChoicesFindTheSameWindowOfTheSameLaunch) {
    AppWindowRecovery recovery;
    recovery.preserved[1] = window(11, "Notes").restoreIdentity();
    recovery.preserved[2] = window(12, "Draft").restoreIdentity();
    recovery.preserved[3] = window(13, "Old").restoreIdentity();

    const auto choices = recovery.choices({
        window(11, "Window 11"),                    // the same window; its title does not count
        window(12, "Draft", Date{700000100}),       // a relaunched app's window with the number
        window(13, "Old"), window(13, "Old again"), // the first of two listings
    });

    EXPECT_EQ(choices, (std::map<std::uint32_t, std::uint32_t>{{1, 11}, {3, 13}}));
}

} // namespace
} // namespace wynfold
