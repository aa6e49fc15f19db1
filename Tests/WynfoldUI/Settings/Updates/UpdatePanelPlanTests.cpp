// The Software-updates panel's decisions as tables: which rows show in each phase, what the
// running step says, and what a busy workspace or a failed start disables.
#include "WynfoldUI/Settings/Updates/LastCheckFormat.h"
#include "WynfoldUI/Settings/Updates/UpdatePanelPlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using Phase = AppUpdates::Phase;

// Passes hand-made panel states to updatePanelPlan and compares the rows it plans. Each of those
// tests begins with this helper and then changes the few facts it is about. The helper sets
// version 1.5, allows a check, and derives the pending flag from the phase: true for available,
// downloading, extracting, ready and installing, false for idle, checking, failed and complete.
// The last test stands apart and checks how the date of the last check is written.
UpdatePanelState started(Phase phase) {
    const bool pending = phase == Phase::available || phase == Phase::downloading ||
                         phase == Phase::extracting || phase == Phase::ready ||
                         phase == Phase::installing;
    return {.phase = phase, .canRequestCheck = true, .hasPendingUpdate = pending, .version = "1.5"};
}

TEST(UpdatePanelPlan, IdleShowsOnlyTheHeaderAndTheSwitch) {
    // The expected plan names two members and leaves the rest at their defaults. The parentheses
    // around it are needed because the preprocessor would split the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(updatePanelPlan(started(Phase::idle)),
              (UpdatePanelPlan{.showsCheckButton = true, .checkEnabled = true}));
}

TEST(UpdatePanelPlan, RunningSteps) {
    struct Case {
        UpdatePanelState state;
        UpdateProgressRow row;
    };
    auto checking = started(Phase::checking);
    checking.canCancel = true;
    // Set so that the loop below proves something: the date is known, and the line is still left
    // out while a step runs.
    checking.lastChecked = "Dec 1, 2026, 9:00 AM";
    auto download = started(Phase::downloading);
    download.canCancel = true;
    download.progress = 0.25;
    // Without a progress value the row keeps the same label and Cancel button but has no bar,
    // whereas 0.25 above reaches the bar unchanged.
    auto unsized = started(Phase::downloading);
    unsized.canCancel = true;
    // Differs from the plain installing case only in the waiting flag, which is enough to swap the
    // label.
    auto waiting = started(Phase::installing);
    waiting.isWaitingToRestart = true;
    const Case cases[] = {
        {checking, {.label = "Checking for updates…", .showsCancel = true}},
        {download, {.label = "Downloading version 1.5…", .showsCancel = true, .bar = 0.25}},
        {unsized, {.label = "Downloading version 1.5…", .showsCancel = true}},
        {started(Phase::extracting), {.label = "Preparing your update…"}},
        {started(Phase::installing), {.label = "Installing and restarting…"}},
        {waiting, {.label = "Waiting for your current task to finish…"}},
    };
    for (const auto& [state, row] : cases) {
        const auto plan = updatePanelPlan(state);
        EXPECT_EQ(plan.progressRow, row) << row.label;
        // The helper allows a check in all of these states, so it is the running phase that takes
        // the button away.
        EXPECT_FALSE(plan.showsCheckButton) << row.label;
        EXPECT_EQ(plan.lastCheckedLine, std::nullopt) << row.label;
    }
}

TEST(UpdatePanelPlan, FoundUpdatesAndTheirDecisions) {
    auto available = started(Phase::available);
    available.hasReleaseNotes = true;
    const auto plan = updatePanelPlan(available);
    EXPECT_EQ(plan.statusLabel, (UpdateStatusLabel{.symbol = "arrow.down.circle",
                                                   .text = "Version 1.5 is available"}));
    EXPECT_EQ(plan.decisions,
              (UpdateDecisionRow{.acceptTitle = "Download update", .declineTitle = "Later"}));
    EXPECT_TRUE(plan.showsReleaseNotes);
    EXPECT_FALSE(plan.showsCheckButton);

    // A busy workspace disables only the accept button and adds the note; declining stays
    // possible. The decline title also changes with the phase, from "Later" to "Cancel update"
    // once the update is ready.
    auto ready = started(Phase::ready);
    ready.workspaceBusy = true;
    const auto readyPlan = updatePanelPlan(ready);
    EXPECT_EQ(readyPlan.statusLabel->text, "Version 1.5 is ready to install");
    EXPECT_EQ(readyPlan.statusLabel->note,
              "Wynfold will restart to finish updating. Your saved setups will be kept.");
    EXPECT_EQ(readyPlan.decisions, (UpdateDecisionRow{.acceptTitle = "Install and restart",
                                                      .acceptEnabled = false,
                                                      .declineTitle = "Cancel update",
                                                      .showsBusyNote = true}));

    // Here the user has to fetch the update from a page: the row carries the link in place of an
    // accept title, and the message is shown along with it.
    auto page = started(Phase::available);
    page.message = "This version needs a manual download from the publisher.";
    page.informationURL = "https://example.org/download";
    const auto pagePlan = updatePanelPlan(page);
    EXPECT_EQ(pagePlan.decisions, (UpdateDecisionRow{.downloadPage = "https://example.org/download",
                                                     .declineTitle = "Later"}));
    EXPECT_EQ(pagePlan.messageLine, page.message);

    // The message stays set from above. With the link gone the accept button does not come back,
    // and "Later" is all that is left.
    page.informationURL.reset();
    EXPECT_EQ(updatePanelPlan(page).decisions, (UpdateDecisionRow{.declineTitle = "Later"}));
}

TEST(UpdatePanelPlan, OutcomesAndTheLastCheck) {
    auto failed = started(Phase::failed);
    failed.message = "The update is damaged.";
    // Unlike a running step, a failure shows the last check, with "Last checked " put before the
    // text given here, and offers the check button again.
    failed.lastChecked = "Dec 1, 2026, 9:00 AM";
    const auto plan = updatePanelPlan(failed);
    EXPECT_EQ(plan.statusLabel->text, "Couldn’t complete the update");
    EXPECT_EQ(plan.messageLine, "The update is damaged.");
    EXPECT_EQ(plan.lastCheckedLine, "Last checked Dec 1, 2026, 9:00 AM");
    EXPECT_TRUE(plan.showsCheckButton);

    // A finished update has no status label, so its message alone reports the result.
    auto complete = started(Phase::complete);
    complete.message = "Update installed.";
    EXPECT_EQ(updatePanelPlan(complete).statusLabel, std::nullopt);
    EXPECT_EQ(updatePanelPlan(complete).messageLine, "Update installed.");
}

TEST(UpdatePanelPlan, ABuildWithoutAnUpdateFeedSaysSoAndShowsNoControl) {
    auto state = started(Phase::idle);
    // A missing feed removes the check button and the switch altogether, while a check that merely
    // cannot be requested is tested further down as disabled.
    state.isConfigured = false;
    state.canRequestCheck = false;
    const auto plan = updatePanelPlan(state);
    EXPECT_EQ(plan.messageLine, std::string(updatedWhereInstalled));
    EXPECT_FALSE(plan.showsCheckButton) << "hidden, not disabled";
    EXPECT_FALSE(plan.showsSwitch);
}

TEST(UpdatePanelPlan, WhatDisablesTheCheckAndTheSwitch) {
    auto notStarted = started(Phase::idle);
    // Both texts are set so that the order between them shows: with only one of them, either order
    // would pass.
    notStarted.startupError = "Update checks are unavailable. The feed could not be read.";
    notStarted.message = "Update check cancelled.";
    const auto plan = updatePanelPlan(notStarted);
    EXPECT_EQ(plan.messageLine, notStarted.startupError) << "the start's error comes first";
    // The two controls part ways after a failed start: the switch is disabled, but the check has
    // to stay enabled as the way to try again.
    EXPECT_FALSE(plan.switchEnabled);
    EXPECT_TRUE(plan.checkEnabled) << "pressing it retries the start";

    // Each function changes one fact of an idle state whose check is enabled, as the first test
    // shows, so a failure is down to that fact alone.
    for (const auto& change : std::vector<std::function<void(UpdatePanelState&)>>{
             [](UpdatePanelState& s) { s.workspaceBusy = true; },
             [](UpdatePanelState& s) { s.canRequestCheck = false; },
             [](UpdatePanelState& s) { s.isWaitingToRestart = true; }}) {
        // Built anew in each round so that the changes do not add up.
        auto state = started(Phase::idle);
        change(state);
        EXPECT_FALSE(updatePanelPlan(state).checkEnabled);
    }
}

TEST(LastCheckFormat, AbbreviatedDateAndShortTime) {
    const auto date = Date::fromUnixSeconds(1796247660); // 2026-12-02 21:41 UTC
    // The space before PM is U+202F, a narrow no-break space, and an ordinary space would not
    // match. Locale and time zone are passed in, so the result does not depend on the machine:
    // 21:41 UTC reads 9:41 PM here and stays 21:41 in German.
    EXPECT_EQ(lastCheckText(date, "en_US", "UTC"), "Dec 2, 2026, 9:41\u202fPM");
    EXPECT_EQ(lastCheckText(date, "de_DE", "UTC"), "02.12.2026, 21:41");
}

} // namespace
} // namespace wynfold::ui
