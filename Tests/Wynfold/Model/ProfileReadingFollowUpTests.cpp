// While a browser window's profile is still being read, the windows are read again every second,
// for at most 30 s in a row; a reading that finds nothing pending ends the run.
#include "Platform/Time/VirtualClock.h"
#include "Wynfold/Model/ProfileReadingFollowUp.h"

#include <gtest/gtest.h>
#include <vector>

namespace wynfold {
namespace {

using platform::seconds;

struct FollowUpWorld {
    platform::VirtualClock clock{Date{800000000}};
    std::vector<double> readings; // seconds since the start
    bool pending = true;
    platform::Instant start = clock.now();
    ProfileReadingFollowUp followUp{clock};

    FollowUpWorld() {
        QObject::connect(&followUp, &ProfileReadingFollowUp::readingDue, [this] {
            readings.push_back(platform::inSeconds(clock.now() - start));
            followUp.observe(pending);
        });
    }
};

TEST(ProfileReadingFollowUp, ReadsAgainEverySecondWhileAProfileIsPendingFor30SecondsAtMost) {
    FollowUpWorld world;
    world.followUp.observe(true);
    world.followUp.observe(true); // a reading of the user's in between adds no second timer

    world.clock.advance(seconds(40));

    ASSERT_EQ(world.readings.size(), 30u);
    EXPECT_EQ(world.readings.front(), 1);
    EXPECT_EQ(world.readings.back(), 30);
}

TEST(ProfileReadingFollowUp, AReadingWithNothingPendingEndsTheRunAndALaterOneStartsAnew) {
    FollowUpWorld world;
    world.followUp.observe(true);
    world.clock.advance(seconds(2.5));
    world.pending = false;
    world.clock.advance(seconds(10));
    EXPECT_EQ(world.readings, (std::vector<double>{1, 2, 3}));

    world.pending = true;
    world.followUp.observe(true);
    world.clock.advance(seconds(1));
    EXPECT_EQ(world.readings.size(), 4u) << "a new run";
}

} // namespace
} // namespace wynfold
