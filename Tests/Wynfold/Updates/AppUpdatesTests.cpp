// The update wrapper on a scripted updater: every step the updater reports, every answer the
// user gives, the busy-workspace gate and the postponed relaunch on the virtual clock.
#include "Platform/Time/VirtualClock.h"
#include "Wynfold/Updates/AppUpdates.h"
#include "Wynfold/Updates/ScriptedUpdater.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace wynfold {
namespace {

using Phase = AppUpdates::Phase;
using platform::seconds;

// One update wrapper with its surroundings in the test's hands. The order of the members matters:
// `updater` is set to null before the factory fills it while `updates` is built, and the clock
// comes first so that it outlives the wrapper. The hooks capture `this`, so a world must stay
// where it was made.
struct UpdatesWorld {
    platform::VirtualClock clock;
    ScriptedUpdater* updater = nullptr;
    std::unique_ptr<AppUpdates> updates =
        std::make_unique<AppUpdates>(clock, ScriptedUpdater::factory(&updater));
    bool busy = false;
    int focusCount = 0;
    std::vector<UpdateChoice> replies;
    int cancellations = 0;

    UpdatesWorld() {
        updates->workspaceIsBusy = [this] { return busy; };
        updates->focusSettings = [this] { ++focusCount; };
    }

    UpdateUserDriver& driver() { return updater->driver; }
    // Every reply handed out appends to the same list, so `replies` shows which answers were sent,
    // in what order, and whether one was sent twice.
    UpdateReply reply() {
        return [this](UpdateChoice choice) { replies.push_back(choice); };
    }
    UpdateAction cancellation() {
        return [this] { ++cancellations; };
    }
    // Reports a found update together with a fresh reply. `installing` stands for an update whose
    // installation is already under way when it is reported.
    void find(UpdateItem item, bool installing = false) {
        driver().updateFound(item, UpdateState{.installing = installing}, reply());
    }
};

// Names no description format, and the tests expect its notes to be read as HTML.
const UpdateItem newer{.displayVersion = "1.5", .description = "<p>Faster restores</p>"};

// A failed start leaves the wrapper usable: the error's text is put after a fixed sentence,
// checking is off, but a check may still be requested because that request is also the retry.
TEST(AppUpdates, AFailedStartIsRetriedByTheNextCheck) {
    UpdatesWorld world;
    world.updater->startError = UpdateError{.description = "The feed could not be read."};
    world.updates->start();
    EXPECT_FALSE(world.updates->hasStarted());
    EXPECT_EQ(world.updates->startupError(),
              "Update checks are unavailable. The feed could not be read.");
    EXPECT_FALSE(world.updates->canCheckForUpdates());
    EXPECT_TRUE(world.updates->canRequestCheck()) << "the command stays available to retry";

    world.updates->setAutomaticallyChecks(true);
    EXPECT_FALSE(world.updates->automaticallyChecks()) << "nothing to write before a start";

    world.updater->startError.reset();
    // A single call does both steps: it starts the updater again, which makes two starts, and then
    // goes on to the check, which makes one.
    world.updates->checkForUpdates();
    EXPECT_EQ(world.updater->startCount, 2);
    EXPECT_TRUE(world.updates->hasStarted());
    EXPECT_EQ(world.updates->startupError(), std::nullopt);
    EXPECT_TRUE(world.updates->canCheckForUpdates());
    EXPECT_EQ(world.updater->checkCount, 1);

    world.updates->start();
    EXPECT_EQ(world.updater->startCount, 2) << "a started updater is started once";
    world.updates->setAutomaticallyChecks(true);
    EXPECT_TRUE(world.updates->automaticallyChecks());
}

// The start fails as in the test above, but the updater is not configured, so another attempt
// could not help and the command is not offered.
TEST(AppUpdates, ABuildWithoutAFeedOffersNoRetry) {
    UpdatesWorld world;
    world.updater->configured = false;
    world.updater->startError = UpdateError{.description = "Not here."};
    world.updates->start();
    EXPECT_FALSE(world.updates->canRequestCheck());
}

// Each row closes at most one gate, so a refused check can be blamed on that gate alone. The
// settings come forward in every row, even where no check follows.
TEST(AppUpdates, AUserCheckBringsSettingsForwardAndPassesTheGates) {
    struct Case {
        const char* name;
        bool busy;
        bool waitingToRestart;
        bool updaterCanCheck;
        int checks;
    };
    for (const auto& c : std::vector<Case>{{"free", false, false, true, 1},
                                           {"busy", true, false, true, 0},
                                           {"waiting to restart", false, true, true, 0},
                                           {"updater busy", false, false, false, 0}}) {
        UpdatesWorld world;
        world.updates->start();
        world.updater->setCanCheck(c.updaterCanCheck);
        // A relaunch is postponed only while the workspace is busy, so it is made busy just for
        // this call. The clock never advances here, so the relaunch is still waiting when the
        // check is asked for.
        if (c.waitingToRestart) {
            world.busy = true;
            ASSERT_TRUE(world.updates->postponeRelaunch([] {}));
            world.busy = false;
        }
        world.busy = c.busy;
        world.updates->checkForUpdates();
        EXPECT_EQ(world.focusCount, 1) << c.name;
        EXPECT_EQ(world.updater->checkCount, c.checks) << c.name;
    }
}

// An empty result means the check may go ahead. The refusal is compared whole, so its domain and
// code are pinned along with its sentence.
TEST(AppUpdates, TheUpdaterMayCheckOnlyWhileTheWorkspaceIsFree) {
    UpdatesWorld world;
    EXPECT_EQ(world.updates->mayPerformUpdateCheck(), std::nullopt);
    world.busy = true;
    EXPECT_EQ(
        world.updates->mayPerformUpdateCheck(),
        (UpdateError{.domain = "app.wynfold.updates",
                     .code = 1,
                     .description =
                         "Finish your current task in Wynfold before checking for updates."}));
}

// The answer must come during the call itself. The optional tells a question left unanswered from
// one answered with the default permission.
TEST(AppUpdates, ThePermissionQuestionIsAnsweredWithEverythingOff) {
    UpdatesWorld world;
    std::optional<UpdatePermission> answer;
    world.driver().permissionRequested([&](UpdatePermission permission) { answer = permission; });
    EXPECT_EQ(answer, UpdatePermission{});
}

// The spies are attached before the start, so a repeated notification for a value that did not
// change would push a count to 2.
TEST(AppUpdates, TheUpdatersValuesAreMirroredAndOnlyChangesNotify) {
    UpdatesWorld world;
    QSignalSpy canCheck(world.updates.get(), &AppUpdates::canCheckForUpdatesChanged);
    QSignalSpy lastCheck(world.updates.get(), &AppUpdates::lastCheckDateChanged);
    world.updates->start();
    world.updater->setLastCheck(Date{1000});
    world.updater->setCanCheck(true);
    EXPECT_TRUE(world.updates->canCheckForUpdates());
    EXPECT_EQ(world.updates->lastCheckDate(), Date{1000});
    EXPECT_EQ(canCheck.count(), 1);
    EXPECT_EQ(lastCheck.count(), 1);
}

// Cancelling has to run the updater's own cancellation exactly once, return to idle and leave a
// message; after that there is nothing left to cancel.
TEST(AppUpdates, ACheckThatIsCancelledEndsIdle) {
    UpdatesWorld world;
    world.driver().checkStarted(world.cancellation());
    EXPECT_EQ(world.updates->phase(), Phase::checking);
    EXPECT_TRUE(world.updates->canCancel());
    world.updates->cancelUpdate();
    EXPECT_EQ(world.updates->phase(), Phase::idle);
    EXPECT_EQ(world.updates->message(), "Update check cancelled.");
    EXPECT_EQ(world.cancellations, 1);
    EXPECT_FALSE(world.updates->canCancel());
}

// Walks one update through its whole course: checking, available, downloading, extracting, ready,
// installing, complete. The steps build on each other, since `replies` and the received bytes add
// up from one to the next.
TEST(AppUpdates, AFoundUpdateIsDownloadedAndInstalled) {
    UpdatesWorld world;
    world.driver().checkStarted(world.cancellation());
    world.find(newer);
    EXPECT_EQ(world.updates->phase(), Phase::available);
    EXPECT_TRUE(world.updates->hasPendingUpdate());
    EXPECT_EQ(world.updates->version(), "1.5");
    EXPECT_EQ(world.updates->releaseNotes(), "Faster restores");
    EXPECT_FALSE(world.updates->canCancel()) << "the check's cancellation is gone";

    world.updates->acceptUpdate();
    // The phase changes with the user's answer, before the updater reports that the download has
    // begun.
    EXPECT_EQ(world.updates->phase(), Phase::downloading);
    EXPECT_EQ(world.replies, std::vector{UpdateChoice::install});
    world.updates->acceptUpdate();
    EXPECT_EQ(world.replies.size(), 1U) << "the reply was taken";

    world.driver().downloadStarted(world.cancellation());
    // Progress stays unknown until a length is known. Each report is the size of one piece, not a
    // total: 250 of 1000 gives 0.25, another 250 gives 0.5, and 900 more makes 1400, which is held
    // at 1.0.
    EXPECT_EQ(world.updates->progress(), std::nullopt);
    world.driver().expectedLengthKnown(1000);
    world.driver().dataReceived(250);
    EXPECT_EQ(world.updates->progress(), 0.25);
    world.driver().dataReceived(250);
    EXPECT_EQ(world.updates->progress(), 0.5);
    EXPECT_TRUE(world.updates->canCancel()) << "pieces keep the cancellation";
    world.driver().dataReceived(900);
    EXPECT_EQ(world.updates->progress(), 1.0);

    world.driver().extractionStarted();
    EXPECT_EQ(world.updates->phase(), Phase::extracting);
    // The finished download's 1.0 must not carry over into the extraction.
    EXPECT_EQ(world.updates->progress(), std::nullopt);
    // Values outside 0 to 1 are pulled to the nearer end, while NaN and infinity make the progress
    // unknown.
    for (const auto& [value, expected] : std::vector<std::pair<double, std::optional<double>>>{
             {-0.2, 0.0},
             {0.4, 0.4},
             {1.7, 1.0},
             {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
             {std::numeric_limits<double>::infinity(), std::nullopt}}) {
        world.driver().extractionProgressed(value);
        EXPECT_EQ(world.updates->progress(), expected) << value;
    }
    world.updates->cancelUpdate();
    EXPECT_EQ(world.updates->phase(), Phase::extracting) << "nothing to cancel while extracting";

    // Readiness brings a reply of its own, so accepting now sends a second `install` and does not
    // reuse the one already taken.
    world.driver().readyToInstall(world.reply());
    EXPECT_EQ(world.updates->phase(), Phase::ready);
    world.updates->acceptUpdate();
    EXPECT_EQ(world.updates->phase(), Phase::installing);
    EXPECT_EQ(world.replies, (std::vector{UpdateChoice::install, UpdateChoice::install}));

    bool acknowledged = false;
    // The updater passes a callback with its report and the wrapper must call it, besides showing
    // the outcome.
    world.driver().installedAndRelaunched(true, [&] { acknowledged = true; });
    EXPECT_EQ(world.updates->phase(), Phase::complete);
    EXPECT_EQ(world.updates->message(), "Update installed.");
    EXPECT_TRUE(acknowledged);
}

// The same cancelUpdate() means different things by phase. An update that is only available is
// dismissed without a message; one that is ready, or was already installing when found, is skipped
// with "Update cancelled."
TEST(AppUpdates, EachAnswerToAFoundUpdateSendsItsReply) {
    struct Case {
        const char* name;
        bool installing;
        bool readyToInstall;
        UpdateChoice reply;
        std::optional<std::string> message;
    };
    for (const auto& c : std::vector<Case>{
             {"later", false, false, UpdateChoice::dismiss, std::nullopt},
             {"cancel when ready", false, true, UpdateChoice::skip, "Update cancelled."},
             {"cancel one already installing", true, false, UpdateChoice::skip,
              "Update cancelled."}}) {
        UpdatesWorld world;
        world.find(newer, c.installing);
        // This reply takes the place of the one from find(): exactly one answer is expected,
        // although two replies were handed out.
        if (c.readyToInstall)
            world.driver().readyToInstall(world.reply());
        world.updates->cancelUpdate();
        EXPECT_EQ(world.updates->phase(), Phase::idle) << c.name;
        EXPECT_EQ(world.replies, std::vector{c.reply}) << c.name;
        EXPECT_EQ(world.updates->message(), c.message) << c.name;
    }
}

// Nothing is left to download, so the update is ready at once and accepting it leads to
// installing, not to downloading.
TEST(AppUpdates, AnUpdateAlreadyInstallingIsReadyAndAcceptingItInstalls) {
    UpdatesWorld world;
    world.find(newer, true);
    EXPECT_EQ(world.updates->phase(), Phase::ready);
    world.updates->acceptUpdate();
    EXPECT_EQ(world.updates->phase(), Phase::installing);
}

// The download's cancellation works like the check's, but leaves a message of its own.
TEST(AppUpdates, ADownloadThatIsCancelledSaysSo) {
    UpdatesWorld world;
    world.driver().downloadStarted(world.cancellation());
    world.updates->cancelUpdate();
    EXPECT_EQ(world.updates->phase(), Phase::idle);
    EXPECT_EQ(world.updates->message(), "Download cancelled.");
    EXPECT_EQ(world.cancellations, 1);
}

// Two reasons to ignore an acceptance: a busy workspace, and an update the updater can't install
// itself. In both, the reply must stay unsent.
TEST(AppUpdates, AcceptingIsIgnoredWhileBusyAndForAnInformationOnlyUpdate) {
    UpdatesWorld world;
    world.find(newer);
    world.busy = true;
    world.updates->acceptUpdate();
    EXPECT_TRUE(world.replies.empty());
    world.busy = false;

    // Reported while the workspace is free again, so that only `informationOnly` can hold the
    // answer back.
    world.find(UpdateItem{.displayVersion = "2.0",
                          .informationOnly = true,
                          .informationURL = "https://example.org/download"});
    world.updates->acceptUpdate();
    EXPECT_TRUE(world.replies.empty());
    EXPECT_EQ(world.updates->phase(), Phase::available);
    EXPECT_EQ(world.updates->message(), "This version needs a manual download from the publisher.");
}

TEST(AppUpdates, OnlyAnHttpsPageOfAnInformationOnlyUpdateIsKept) {
    const std::vector<std::pair<UpdateItem, std::optional<std::string>>> cases{
        {{.displayVersion = "2",
          .informationOnly = true,
          .informationURL = "https://example.org/d"},
         "https://example.org/d"},
        {{.displayVersion = "2", .informationOnly = true, .informationURL = "http://example.org/d"},
         std::nullopt},
        {{.displayVersion = "2", .informationOnly = true, .informationURL = "HTTPS://example.org"},
         std::nullopt},
        {{.displayVersion = "2", .informationOnly = true, .informationURL = "https:relative"},
         std::nullopt},
        {{.displayVersion = "2", .informationOnly = true}, std::nullopt},
        {{.displayVersion = "2", .informationURL = "https://example.org/d"}, std::nullopt},
    };
    for (const auto& [item, expected] : cases) {
        UpdatesWorld world;
        world.find(item);
        EXPECT_EQ(world.updates->informationURL(), expected) << item.informationURL.value_or("");
    }
}

// Outcomes are shown in the updater's words, and each one is acknowledged once, which makes two in
// all.
TEST(AppUpdates, NoUpdateAndErrorsShowTheUpdatersText) {
    UpdatesWorld world;
    int acknowledgements = 0;
    world.driver().noUpdateFound(UpdateError{.description = "You’re up to date."},
                                 [&] { ++acknowledgements; });
    EXPECT_EQ(world.updates->phase(), Phase::current);
    EXPECT_EQ(world.updates->message(), "You’re up to date.");

    // What a dismissal does depends on the phase: an outcome stays on screen for the user to read,
    // while the pending update at the end of this test goes back to idle.
    world.driver().dismissed();
    EXPECT_EQ(world.updates->phase(), Phase::current) << "a dismissal keeps the outcome";
    EXPECT_EQ(world.updates->message(), "You’re up to date.");

    // The description and the recovery suggestion are joined by a space into one message.
    world.driver().updateFailed(
        UpdateError{.description = "The update is damaged.", .recoverySuggestion = "Try later."},
        [&] { ++acknowledgements; });
    EXPECT_EQ(world.updates->phase(), Phase::failed);
    EXPECT_EQ(world.updates->message(), "The update is damaged. Try later.");
    EXPECT_EQ(acknowledgements, 2);

    world.find(newer);
    world.driver().dismissed();
    EXPECT_EQ(world.updates->phase(), Phase::idle) << "a pending update is put away";
}

// The content type decides how downloaded notes are read. Its case and its parameters are ignored,
// so "TEXT/HTML; charset=utf-8" is HTML, while a missing type means plain text and keeps the tags.
// Bytes that are not valid UTF-8 are replaced by a fixed sentence.
TEST(AppUpdates, ReleaseNotesAreCleanedByTheirFormat) {
    struct Case {
        ReleaseNotesDownload download;
        std::string expected;
    };
    for (const auto& c : std::vector<Case>{
             {{"<b>Bold</b>", "TEXT/HTML; charset=utf-8"}, "Bold"},
             {{"<b>Bold</b>", std::nullopt}, "<b>Bold</b>"},
             {{"\xff\xfe broken", "text/plain"}, "Release notes could not be displayed."}}) {
        UpdatesWorld world;
        world.driver().releaseNotesArrived(c.download);
        EXPECT_EQ(world.updates->releaseNotes(), c.expected);
    }
    UpdatesWorld world;
    world.driver().releaseNotesFailed(UpdateError{});
    EXPECT_EQ(world.updates->releaseNotes(), "Release notes are unavailable right now.");

    // Notes that come with the item follow its own format: plain text keeps its tags and loses
    // only the white space at both ends.
    world.find(UpdateItem{.displayVersion = "3",
                          .description = "  <i>kept</i>\n",
                          .descriptionFormat = "plain-text"});
    EXPECT_EQ(world.updates->releaseNotes(), "<i>kept</i>");
}

// The order of the two steps shows in the entity cases. "&lt;b&gt;" ends as a visible "<b>", which
// stripping after decoding would remove. Decoding also happens just once, so "&amp;lt;" becomes
// "&lt;" and not "<". Scripts and styles go with their contents, some tags become line breaks, and
// an entity the cleaner doesn't know, such as "&eacute;", stays as written.
TEST(AppUpdates, ReadableNotesStripTagsBeforeDecodingEntities) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<script>alert(1)</script><STYLE type=x>p{}</style>Text", "Text"},
        {"<Script>\nmulti\nline</sCRIPT>after", "after"},
        {"one<br>two<BR/>three</p>four</li>five</h3>six", "one\ntwo\nthree\nfour\nfive\nsix"},
        {"&amp;lt;b&amp;gt;", "&lt;b&gt;"},
        {"&lt;b&gt; &quot;x&quot; &#39;y&#39;&nbsp;z", "<b> \"x\" 'y' z"},
        {"caf&eacute;", "caf&eacute;"},
        {"<a href=\"https://example.org\">link</a>", "link"},
        {"  \n padded \n ", "padded"},
    };
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(AppUpdates::readableNotes(html, AppUpdates::NotesFormat::html), expected) << html;
}

// The limit counts characters as a reader sees them. Each one here has two code points, so 30000
// of them are cut to 20000 whole ones; a limit counted in code points would leave only 10000.
TEST(AppUpdates, ReadableNotesAreCutAtTwentyThousandCharactersAsSeen) {
    std::string notes;
    for (int index = 0; index < 30000; ++index)
        notes += "e\u0301"; // one character of two code points
    const auto cut = AppUpdates::readableNotes(notes, AppUpdates::NotesFormat::plainText);
    EXPECT_EQ(cut.size(), 20000 * std::string("e\u0301").size());
    EXPECT_EQ(AppUpdates::readableNotes("short", AppUpdates::NotesFormat::plainText), "short");
}

TEST(AppUpdates, ARelaunchWaitsForTheWorkspaceInQuarterSecondSteps) {
    UpdatesWorld world;
    // False tells the caller to relaunch by itself; the callback is then not kept for later.
    EXPECT_FALSE(world.updates->postponeRelaunch([] {})) << "a free workspace relaunches now";

    world.busy = true;
    int relaunches = 0;
    EXPECT_TRUE(world.updates->postponeRelaunch([&] { ++relaunches; }));
    EXPECT_TRUE(world.updates->isWaitingToRestart());
    // Ten seconds cover forty quarter-second steps, and none of them may relaunch while the
    // workspace is busy.
    world.clock.advance(seconds(10));
    EXPECT_EQ(relaunches, 0);

    world.busy = false;
    world.clock.advance(seconds(0.25));
    EXPECT_EQ(relaunches, 1) << "within a quarter second of the workspace coming free";
    // The relaunch happens once, and no timer may stay behind that would keep asking.
    world.clock.advance(seconds(5));
    EXPECT_EQ(relaunches, 1);
    EXPECT_FALSE(world.clock.hasPendingTimers());
}

// The dismissal must drop the stored relaunch, not just the waiting state: freeing the workspace
// afterwards has to bring nothing back.
TEST(AppUpdates, ADismissalCancelsAWaitingRelaunch) {
    UpdatesWorld world;
    world.busy = true;
    int relaunches = 0;
    ASSERT_TRUE(world.updates->postponeRelaunch([&] { ++relaunches; }));
    world.clock.advance(seconds(1));
    world.driver().dismissed();
    EXPECT_FALSE(world.updates->isWaitingToRestart());
    world.busy = false;
    world.clock.advance(seconds(5));
    EXPECT_EQ(relaunches, 0);
}

// The workspace stays busy throughout, so it is the wrapper's end that releases the relaunch.
// Losing it here would leave the updater waiting for good. The clock belongs to the world and goes
// on running after the wrapper is destroyed.
TEST(AppUpdates, AWaitingRelaunchStillHappensWhenTheWrapperIsGone) {
    UpdatesWorld world;
    world.busy = true;
    int relaunches = 0;
    ASSERT_TRUE(world.updates->postponeRelaunch([&] { ++relaunches; }));
    world.updates.reset();
    world.clock.advance(seconds(1));
    EXPECT_EQ(relaunches, 1);
}

} // namespace
} // namespace wynfold
