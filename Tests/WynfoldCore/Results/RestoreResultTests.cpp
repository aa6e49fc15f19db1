// The restore result's counts, lines and every text derived from it.
#include "WynfoldCore/Results/RestoreOverlayOutcome.h"
#include "WynfoldCore/Results/RestoreOverlayPhase.h"
#include "WynfoldCore/Results/RestoreResult.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Windows built here differ only in their id and carry no title or browser profile, so a test that
// needs one has to set it.
SavedAssignment savedWindow(std::uint32_t id) {
    return SavedAssignment{.id = id,
                           .pid = 300,
                           .bundleID = "org.example.editor",
                           .appName = "Editor",
                           .displayID = "SCREEN-A"};
}

// The ids run from 1 to the count in order, which the test of the finished details relies on.
std::vector<SavedAssignment> savedWindows(std::uint32_t count) {
    std::vector<SavedAssignment> windows;
    for (std::uint32_t id = 1; id <= count; ++id)
        windows.push_back(savedWindow(id));
    return windows;
}

// Returns the ids in the order of the lines, so comparisons check the order as well as which
// windows are present.
std::vector<std::uint32_t> lineIDs(const RestoreResult& result) {
    std::vector<std::uint32_t> ids;
    for (const auto& line : result.windows)
        ids.push_back(line.id);
    return ids;
}

// One result is checked against all three derived values at once, as the title, the summary and
// the overlay must tell the same story.
struct TextCase {
    const char* name;
    RestoreResult result;
    const char* title;
    const char* summary;
    RestoreOverlayOutcome outcome;
};

RestoreResult work(int total) {
    return RestoreResult{.name = "Work", .total = total};
}

// The result is taken by value, so a change works on a copy and the base can be used again, as the
// clean-up test does with its finished result. Any callable that accepts a result by reference
// will do.
RestoreResult with(RestoreResult result, auto change) {
    change(result);
    return result;
}

TEST(RestoreResult, TitleSummaryAndOverlayOutcome) {
    // The first two counts appear in the summary even at zero, the other parts only when there is
    // something to say. An empty setup and one whose apps were all left closed both count as
    // nothing to restore, but their titles differ.
    const TextCase cases[] = {
        {"everything in place",
         with(work(3),
              [](auto& r) {
                  // The counters 2 and 1 reach the total of 3, so no window is pending and the
                  // setup is in place.
                  r.restored = 2;
                  r.unchanged = 1;
              }),
         "Work is in place", "2 restored · 1 already in place", RestoreOverlayOutcome::restored},
        {"one app kept closed",
         with(work(4),
              [](auto& r) {
                  // A window left closed by preference is settled, so 3 and 1 make the total of 4
                  // and nothing needs attention. It still changes the title, which may not claim
                  // that the whole setup is in place.
                  r.restored = 3;
                  r.skippedByPreference = 1;
              }),
         "Work restored for open apps",
         "3 restored · 0 already in place · 1 skipped (apps left closed)",
         RestoreOverlayOutcome::restored},
        {"every app kept closed", with(work(2), [](auto& r) { r.skippedByPreference = 2; }),
         "No open apps to restore",
         "0 restored · 0 already in place · 2 skipped (apps left closed)",
         RestoreOverlayOutcome::nothingToRestore},
        {"empty setup", work(0), "Work is in place", "0 restored · 0 already in place",
         RestoreOverlayOutcome::nothingToRestore},
        {"windows never reached", with(work(5), [](auto& r) { r.restored = 3; }),
         "Work needs attention", "3 restored · 0 already in place · 2 not attempted",
         RestoreOverlayOutcome::needsAttention},
        {"one window left out by the user",
         with(work(2),
              [](auto& r) {
                  r.restored = 1;
                  r.skipped = 1;
                  // The windows left out by choice are part of the skipped ones, not added to
                  // them. The part for unavailable windows is 1 minus 1, which is 0, and so it is
                  // not shown.
                  r.skippedByChoice = 1;
              }),
         "Work needs attention", "1 restored · 0 already in place · 1 left out",
         RestoreOverlayOutcome::needsAttention},
        {"unavailable and left out apart",
         with(work(4),
              [](auto& r) {
                  r.restored = 1;
                  // Of 3 skipped windows 1 was left out by choice, which leaves 2 unavailable.
                  // Counting the choice on top would give 5 windows out of a total of 4.
                  r.skipped = 3;
                  r.skippedByChoice = 1;
              }),
         "Work needs attention", "1 restored · 0 already in place · 2 unavailable · 1 left out",
         RestoreOverlayOutcome::needsAttention},
        {"one failed window",
         with(work(2),
              [](auto& r) {
                  r.unchanged = 1;
                  // A failed window is settled as far as counting goes, so the summary has no part
                  // for windows not attempted, but the title still asks for attention.
                  r.failed = 1;
              }),
         "Work needs attention", "0 restored · 1 already in place · 1 incomplete",
         RestoreOverlayOutcome::needsAttention},
        {"stopped, even with errors",
         with(work(3),
              [](auto& r) {
                  r.restored = 1;
                  // Stopping takes precedence over the error in the title and the outcome, while
                  // the summary still ends with the error text. The 2 windows not attempted are
                  // the total of 3 minus the 1 restored.
                  r.cancelled = true;
                  r.preparationError = "E";
              }),
         "Restore stopped", "1 restored · 0 already in place · 2 not attempted · E",
         RestoreOverlayOutcome::stopped},
        {"stopped before any window was checked",
         with(work(3), [](auto& r) { r.cancelled = true; }), "Restore stopped",
         "0 restored · 0 already in place · 3 not attempted", RestoreOverlayOutcome::stopped},
        {"failed preparation",
         with(work(3), [](auto& r) { r.preparationError = "No screen is connected."; }),
         "Work needs attention",
         "0 restored · 0 already in place · 3 not attempted · No screen is connected.",
         RestoreOverlayOutcome::needsAttention},
        {"one Desktop created, two removed",
         with(work(1),
              [](auto& r) {
                  r.restored = 1;
                  // The singular and the plural are chosen for each part by its own count.
                  // Creating or removing Desktops is ordinary work and does not hold back the
                  // success title.
                  r.createdDesktops = 1;
                  r.desktopCleanup.removed = 2;
              }),
         "Work is in place",
         "1 restored · 0 already in place · 1 Desktop created · 2 extra Desktops removed",
         RestoreOverlayOutcome::restored},
        {"one of each Desktop part",
         with(work(1),
              [](auto& r) {
                  r.unchanged = 1;
                  r.desktopCleanup.removed = 1;
                  // A Desktop kept because windows are still open on it is an expected end of the
                  // clean-up, so the outcome stays restored, unlike the unverified case further
                  // down.
                  r.desktopCleanup.occupied = 1;
              }),
         "Work is in place",
         "0 restored · 1 already in place · 1 extra Desktop removed · 1 extra Desktop kept "
         "(windows still open)",
         RestoreOverlayOutcome::restored},
        {"several of each Desktop part",
         with(work(1),
              [](auto& r) {
                  r.unchanged = 1;
                  // The removed count is zero here, so its part is missing between the created and
                  // the kept Desktops.
                  r.createdDesktops = 3;
                  r.desktopCleanup.occupied = 2;
              }),
         "Work is in place",
         "0 restored · 1 already in place · 3 Desktops created · 2 extra Desktops kept (windows "
         "still open)",
         RestoreOverlayOutcome::restored},
        {"one Desktop not verified",
         with(work(1),
              [](auto& r) {
                  r.restored = 1;
                  // The only window is restored, and a single Desktop that could not be verified
                  // is enough to turn both the title and the outcome to needing attention.
                  r.desktopCleanup.unverified = 1;
              }),
         "Work needs attention",
         "1 restored · 0 already in place · 1 extra Desktop kept (couldn’t verify it was empty)",
         RestoreOverlayOutcome::needsAttention},
        {"two Desktops not verified",
         with(work(1),
              [](auto& r) {
                  r.restored = 1;
                  // The plural has to change twice in this text, in the noun and in the clause
                  // within the brackets.
                  r.desktopCleanup.unverified = 2;
              }),
         "Work needs attention",
         "1 restored · 0 already in place · 2 extra Desktops kept (couldn’t verify they were "
         "empty)",
         RestoreOverlayOutcome::needsAttention},
        {"cleanup error",
         with(work(1),
              [](auto& r) {
                  r.restored = 1;
                  // The clean-up error goes into the summary word for word and needs attention by
                  // itself, with all Desktop counts at zero.
                  r.desktopCleanup.error = "Mission Control closed.";
              }),
         "Work needs attention", "1 restored · 0 already in place · Mission Control closed.",
         RestoreOverlayOutcome::needsAttention},
        {"the name goes in as it is",
         with(RestoreResult{.name = "“Home” · 2", .total = 1}, [](auto& r) { r.restored = 1; }),
         "“Home” · 2 is in place", "1 restored · 0 already in place",
         RestoreOverlayOutcome::restored},
    };
    for (const auto& textCase : cases) {
        SCOPED_TRACE(textCase.name);
        EXPECT_EQ(textCase.result.title(), textCase.title);
        EXPECT_EQ(textCase.result.summary(), textCase.summary);
        EXPECT_EQ(restoreOverlayOutcome(textCase.result), textCase.outcome);
    }
}

TEST(RestoreResult, CompletenessAndCleanup) {
    const auto inPlace = with(work(3), [](auto& r) {
        r.restored = 2;
        r.unchanged = 1;
    });
    EXPECT_TRUE(inPlace.isComplete());
    EXPECT_TRUE(inPlace.canCleanUpDesktops());

    // Complete does not imply that clean-up is allowed: both windows were left closed by
    // preference, so nothing is pending, and yet the Desktops must stay as they are.
    const auto allClosed = with(work(2), [](auto& r) { r.skippedByPreference = 2; });
    EXPECT_TRUE(allClosed.isComplete());
    EXPECT_FALSE(allClosed.canCleanUpDesktops());

    // Cleanup is asked before it runs, so its own outcome does not hold it back…
    const auto unverified = with(inPlace, [](auto& r) { r.desktopCleanup.unverified = 1; });
    EXPECT_TRUE(unverified.canCleanUpDesktops());
    // …but afterwards the result is no longer complete.
    EXPECT_FALSE(unverified.isComplete());

    // Cancelling blocks both answers even though all 3 windows are in place, so the counters alone
    // must not decide.
    EXPECT_FALSE(with(inPlace, [](auto& r) { r.cancelled = true; }).canCleanUpDesktops());
    EXPECT_FALSE(with(inPlace, [](auto& r) { r.cancelled = true; }).isComplete());
    // With 2 of 3 windows restored one is still pending, and its Desktop could be taken for an
    // extra one if clean-up ran now.
    EXPECT_FALSE(with(work(3), [](auto& r) { r.restored = 2; }).canCleanUpDesktops());
}

TEST(RestoreResult, CategoryCounts) {
    const auto result = with(work(12), [](auto& r) {
        r.restored = 1;
        r.unchanged = 2;
        r.skipped = 4;
        // The 1 left out by choice is contained in the 4 skipped, while the 2 left closed by
        // preference are counted beside them. The settled windows are therefore 1, 2, 4, 2 and 1,
        // which is 10 of 12 and leaves 2 not attempted.
        r.skippedByChoice = 1, r.skippedByPreference = 2;
        r.failed = 1;
    });
    // The seven counts add up to the total of 12, so each window falls into exactly one category.
    const std::pair<RestoreResultCategory, std::int64_t> expected[] = {
        {RestoreResultCategory::restored, 1},     {RestoreResultCategory::alreadyInPlace, 2},
        {RestoreResultCategory::unavailable, 3},  {RestoreResultCategory::leftOut, 1},
        {RestoreResultCategory::leftClosed, 2},   {RestoreResultCategory::incomplete, 1},
        {RestoreResultCategory::notAttempted, 2},
    };
    for (const auto& [category, count] : expected)
        EXPECT_EQ(result.count(category), count) << rawValue(category);

    // Counters moved out of step never show as negative counts.
    const auto overcounted = with(work(1), [](auto& r) {
        // Plain subtraction would give 1 - 2 - 1 = -2 pending windows and 1 - 2 = -1 unavailable
        // ones, and both have to come out as zero.
        r.restored = 2;
        r.skipped = 1;
        r.skippedByChoice = 2;
    });
    EXPECT_EQ(overcounted.pending(), 0);
    EXPECT_EQ(overcounted.count(RestoreResultCategory::unavailable), 0);
}

TEST(RestoreResult, CategoryNamesAndLabels) {
    const std::pair<const char*, const char*> expected[] = {
        {"restored", "Restored"},           {"alreadyInPlace", "Already in place"},
        {"unavailable", "Unavailable"},     {"leftOut", "Left out"},
        {"leftClosed", "Apps left closed"}, {"incomplete", "Incomplete"},
        {"notAttempted", "Not attempted"},
    };
    // This has to stop the test when the sizes differ, because the loop indexes both lists with
    // one counter and would read past the end of the shorter array.
    ASSERT_EQ(std::size(expected), allRestoreResultCategories.size());
    for (std::size_t index = 0; index < allRestoreResultCategories.size(); ++index) {
        const auto category = allRestoreResultCategories[index];
        EXPECT_EQ(rawValue(category), expected[index].first);
        EXPECT_EQ(label(category), expected[index].second);
        // The raw value has to lead back to the same category, so renaming one breaks the reading
        // of values written earlier. The label is a separate text for display.
        EXPECT_EQ(restoreResultCategoryFromRawValue(expected[index].first), category);
    }
    // This is the label and not the raw value; the capital letter is enough to make it unknown,
    // and unknown text gives no category instead of a default one.
    EXPECT_EQ(restoreResultCategoryFromRawValue("Restored"), std::nullopt);
    EXPECT_EQ(restoreResultCategoryFromRawValue(""), std::nullopt);
}

TEST(RestoreResult, RecordingKeepsOneLinePerSavedWindow) {
    auto result = work(3);
    auto browser = savedWindow(2);
    browser.windowTitle = "Inbox";
    browser.windowIdentity =
        SavedWindowIdentity{.browserProfile = BrowserProfile{"Profile 1", "Personal"}};

    result.record(savedWindow(1), RestoreResultCategory::incomplete, "Moved back.");
    result.record(browser, RestoreResultCategory::restored, "Done.");
    // Recording a window a second time removes its old line and adds the new one at the end, which
    // is why the order becomes 2, 1. Keeping both would show one window with two contradicting
    // results.
    result.record(savedWindow(1), RestoreResultCategory::restored, "Done on the second try.");
    EXPECT_EQ(lineIDs(result), (std::vector<std::uint32_t>{2, 1}));
    EXPECT_EQ(result.windows.back().reason, "Done on the second try.");
    EXPECT_EQ(result.windows.front().profileName, "Personal");
    EXPECT_EQ(result.windows.front().windowTitle, "Inbox");
    EXPECT_EQ(result.windows.back().profileName, std::nullopt);

    // A prepared copy carries the live window's number; the line keeps the saved one.
    auto prepared = savedWindow(9001);
    // The last argument replaces the copy's own number, 9001, as the id of the line. The line for
    // saved window 2 is therefore replaced and moves to the end, where otherwise a third line
    // would appear.
    result.record(prepared, RestoreResultCategory::alreadyInPlace, "In place.", 2);
    EXPECT_EQ(lineIDs(result), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(result.restored, 0) << "recording leaves the counters to the pipeline";
}

TEST(RestoreResult, WithdrawingASuccess) {
    // Recording lines does not touch the counters, so they are set here to agree with the two
    // successes recorded below.
    auto result = with(work(3), [](auto& r) {
        r.restored = 1;
        r.unchanged = 1;
    });
    result.record(savedWindow(1), RestoreResultCategory::restored, "Done.");
    result.record(savedWindow(2), RestoreResultCategory::alreadyInPlace, "In place.");
    result.record(savedWindow(3), RestoreResultCategory::incomplete, "Moved back.");

    // Window 3 has a line but not a successful one, and window 42 has no line at all. Both calls
    // must leave the result alone, so a caller need not check beforehand.
    result.withdrawSuccess(3);
    result.withdrawSuccess(42);
    EXPECT_EQ(lineIDs(result), (std::vector<std::uint32_t>{1, 2, 3}));

    // The category of the line decides which counter goes down: this one was already in place, so
    // the unchanged count drops from 1 to 0. Line and counter go together, which makes the window
    // count as pending again.
    result.withdrawSuccess(2);
    EXPECT_EQ(result.unchanged, 0);
    EXPECT_EQ(lineIDs(result), (std::vector<std::uint32_t>{1, 3}));

    // Puts the counter out of step with the line on purpose. Withdrawing must not take it to -1,
    // but it still has to remove the line.
    result.restored = 0;
    result.withdrawSuccess(1);
    EXPECT_EQ(result.restored, 0);
    EXPECT_EQ(lineIDs(result), (std::vector<std::uint32_t>{3}));
}

TEST(RestoreResult, FinishingGivesEveryUncheckedWindowItsReason) {
    const auto setup = savedWindows(5);
    struct FinishCase {
        const char* name;
        bool cancelled;
        std::optional<std::string> preparationError;
        const char* reason;
    };
    // The rows fix which reason wins: being stopped comes before a preparation error, as the last
    // row has both, and the general text about ending early is used when neither is set.
    const FinishCase cases[] = {
        {"ended early", false, std::nullopt,
         "Restore ended before this window could be checked. Try Restore again."},
        {"preparation failed", false, "No screen is connected.", "No screen is connected."},
        {"stopped", true, "No screen is connected.",
         "Restore was stopped before this window was checked."},
    };
    for (const auto& finishCase : cases) {
        SCOPED_TRACE(finishCase.name);
        auto result = with(work(5), [&](auto& r) {
            // Matches the three lines recorded below, since recording would leave this counter at
            // zero and all 5 windows would count as pending.
            r.restored = 3;
            r.cancelled = finishCase.cancelled;
            r.preparationError = finishCase.preparationError;
        });
        // Windows 3 and 5 are left without a line, and the odd order shows that finishing keeps
        // the lines already there in place.
        for (std::uint32_t id : {4u, 1u, 2u})
            result.record(savedWindow(id), RestoreResultCategory::restored, "Done.");

        result.finishDetails(setup);
        // The missing lines are added behind the others in the order of the setup, 3 before 5.
        EXPECT_EQ(lineIDs(result), (std::vector<std::uint32_t>{4, 1, 2, 3, 5}));
        for (std::size_t index = 3; index < 5; ++index) {
            EXPECT_EQ(result.windows[index].category, RestoreResultCategory::notAttempted);
            EXPECT_EQ(result.windows[index].reason, finishCase.reason);
        }
        // Finishing adds lines but leaves the counters alone: 5 minus 3 still gives 2 pending
        // windows, the same two that got a line.
        EXPECT_EQ(result.pending(), 2);
        EXPECT_EQ(result.restored, 3);
    }
}

TEST(RestoreOverlay, SymbolsAndPhases) {
    EXPECT_EQ(symbol(RestoreOverlayOutcome::restored), "checkmark");
    EXPECT_EQ(symbol(RestoreOverlayOutcome::needsAttention), "exclamationmark");
    EXPECT_EQ(symbol(RestoreOverlayOutcome::stopped), "stop.fill");
    EXPECT_EQ(symbol(RestoreOverlayOutcome::nothingToRestore), "minus");

    EXPECT_TRUE(allowsDesktopOverlay(RestoreOverlayPhase::preparing));
    EXPECT_TRUE(allowsDesktopOverlay(RestoreOverlayPhase::arranging));
    // Reviewing is the one phase of these four that keeps the overlay away, so a phase added later
    // needs its own decision here.
    EXPECT_FALSE(allowsDesktopOverlay(RestoreOverlayPhase::reviewing));
    EXPECT_TRUE(allowsDesktopOverlay(RestoreOverlayPhase::changingDesktops));
}

} // namespace
} // namespace wynfold
