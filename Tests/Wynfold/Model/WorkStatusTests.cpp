// What the app is doing and has done: the activity log's entries and limit, and which changes of
// the status are announced.
#include "Platform/Time/VirtualClock.h"
#include "Wynfold/Model/WorkStatus.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Drives one status object through its public calls and checks both what it holds and how often
// its signals fire. The fixture builds a new clock and status for each test, so signal counts and
// log entries start from nothing. The clock comes first because the status is constructed with it,
// and members are built in the order they are declared.
struct WorkStatusFixture : ::testing::Test {
    platform::VirtualClock clock;
    WorkStatus status{clock};
};

TEST_F(WorkStatusFixture, TheLogKeepsTheNewestHundredEntriesNewestFirst) {
    QSignalSpy changed(&status, &WorkStatus::activityChanged);
    // One entry more than the limit: adding number 101 pushes out number 1, so the back of the log
    // is "Entry 2".
    for (int entry = 1; entry <= 101; ++entry)
        status.add("Entry " + std::to_string(entry), "detail", std::nullopt);

    ASSERT_EQ(status.activity().size(), 100u);
    EXPECT_EQ(status.activity().front().title, "Entry 101");
    EXPECT_EQ(status.activity().back().title, "Entry 2") << "only the oldest entry is gone";
    EXPECT_EQ(changed.count(), 101) << "every entry is announced, also one that drops another";
}

TEST_F(WorkStatusFixture, AnEntryCarriesItsTimeFlagAndResult) {
    // Moves off the start time, so an entry stamped with the clock's first date would fail the
    // check below. Nothing advances the clock after this, so `clock.date()` is still the time of
    // both entries.
    clock.advance(platform::seconds(12));
    status.add("Restore finished: Work", "1 restored", true, RestoreResult{.name = "Work"});
    status.add("Screen setup changed", "Refresh your destination before moving a window.",
               std::nullopt);

    const auto& entries = status.activity();
    ASSERT_EQ(entries.size(), 2u);
    // Newest first: index 1 is the restore, added first, and index 0 the later notice.
    EXPECT_EQ(entries[1].time, clock.date());
    EXPECT_EQ(entries[1].succeeded, true);
    EXPECT_EQ(entries[1].restoreResult->name, "Work");
    EXPECT_EQ(entries[0].succeeded, std::nullopt) << "a notice is neither success nor failure";
    EXPECT_FALSE(entries[0].restoreResult);
    EXPECT_NE(entries[0].id, entries[1].id);
}

TEST_F(WorkStatusFixture, StartsReadyAndAnnouncesOnlyChanges) {
    EXPECT_FALSE(status.isBusy());
    EXPECT_EQ(status.lastStatus(), "Ready.");
    EXPECT_FALSE(status.lastError());

    QSignalSpy statusChanged(&status, &WorkStatus::lastStatusChanged);
    QSignalSpy errorChanged(&status, &WorkStatus::lastErrorChanged);
    // Both calls leave things as they are: "Ready." is already the status, and no alert is up to
    // be dismissed.
    status.say("Ready.");
    status.dismissAlert();
    EXPECT_EQ(statusChanged.count(), 0);
    EXPECT_EQ(errorChanged.count(), 0);

    status.say("Work saved.");
    status.alert("Could not save the setup.");
    // The same text a second time; the error count stays at 1.
    status.alert("Could not save the setup.");
    EXPECT_EQ(statusChanged.count(), 1);
    EXPECT_EQ(errorChanged.count(), 1);
}

// Each start of work is announced, also one that finds the status busy already: the change
// tracking of the current setup starts over on every one.
TEST_F(WorkStatusFixture, EveryStartOfWorkIsAnnounced) {
    struct Step {
        bool busy;
        int busyChanges;
        int starts;
    };
    // Counts are running totals over one status, so the order of the steps matters. The second
    // start finds it busy: `isBusy` stays true, starts go from 1 to 2. A single end then clears
    // it, so starts are not nested, and the second end changes nothing.
    const Step steps[] = {{true, 1, 1}, {true, 1, 2}, {false, 2, 2}, {false, 2, 2}, {true, 3, 3}};
    QSignalSpy busyChanged(&status, &WorkStatus::isBusyChanged);
    QSignalSpy started(&status, &WorkStatus::workStarted);
    for (const auto& step : steps) {
        if (step.busy)
            status.beginWork();
        else
            status.endWork();
        EXPECT_EQ(status.isBusy(), step.busy);
        EXPECT_EQ(busyChanged.count(), step.busyChanges);
        EXPECT_EQ(started.count(), step.starts);
    }
}

} // namespace
} // namespace wynfold
