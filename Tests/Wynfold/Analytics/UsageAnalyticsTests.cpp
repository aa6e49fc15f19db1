// The usage queue: its consent and wipe gate, one country lookup at a time with at most 100
// waiting events, the country's lifetime on the monotonic clock, the common properties, and
// what an opt-out does to a lookup that is still running.
#include "Analytics/AnalyticsTestServices.h"
#include "Platform/Time/VirtualClock.h"
#include "WynfoldCore/Analytics/AnalyticsPreferences.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using nlohmann::json;
using testing::AnalyticsTestServices;

// The queue on the virtual clock over the stand-in services.
struct QueueWorld {
    platform::VirtualClock clock;
    UserDefaults defaults = UserDefaults::inMemory("app.wynfold");
    AnalyticsTestServices stand;
    bool distributionBuild = true;
    std::unique_ptr<UsageAnalytics> analytics;

    UsageAnalytics& start(bool consent = true) {
        // Without consent both settings stay unset, as on a machine where nobody was ever asked;
        // they are not written as false. The queue is built afterwards, so it meets the settings
        // at its start.
        if (consent) {
            (void)defaults.set(AnalyticsPreferences::key, true);
            (void)defaults.set(AnalyticsPreferences::consentVersionKey, std::int64_t{2});
        }
        analytics = std::make_unique<UsageAnalytics>(
            defaults, distributionBuild, clock,
            BuildInfo{.shortVersion = "1.4", .buildNumber = "212"}, stand.services());
        return *analytics;
    }

    std::vector<std::string> capturedNames() const {
        std::vector<std::string> names;
        for (const auto& captured : stand.log->captured)
            names.push_back(captured.name);
        return names;
    }
};

// Inherits the world, so a test uses clock, defaults and stand as its own members.
struct UsageQueue : ::testing::Test, QueueWorld {};

TEST_F(UsageQueue, NothingIsTakenWithoutConsentOrOutsideADistributionBuild) {
    // Each pair lacks exactly one of the two conditions, which shows that neither is enough alone.
    // Every round builds its own world, so the counts start from zero.
    for (const auto& [consent, distribution] : {std::pair{false, true}, std::pair{true, false}}) {
        QueueWorld queue;
        queue.distributionBuild = distribution;
        auto& analytics = queue.start(consent);
        EXPECT_FALSE(analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, json::object()));
        analytics.stepViewed(OnboardingStep::welcome);
        EXPECT_TRUE(analytics.pending().empty());
        EXPECT_EQ(queue.stand.log->lookupsStarted, 0);
        EXPECT_EQ(queue.stand.log->clientsMade, 0);
    }
}

TEST_F(UsageQueue, EventsWaitForOneLookupAndGoOutInOrderWithTheirOwnTimes) {
    auto& analytics = start();
    EXPECT_TRUE(analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, {{"window_count", 2}}));
    // Read after the event was taken, yet equal to its time, as the virtual clock stands still
    // until it is advanced.
    const auto first = clock.date();
    clock.advance(platform::seconds(0.5));
    // Neither extra property makes the queue refuse the event: "app" collides with a common
    // property and is overwritten, and "title" is left out of what is sent.
    EXPECT_TRUE(analytics.enqueue(WynfoldAnalyticsEvent::restoreStarted,
                                  {{"window_count", 2}, {"app", "other"}, {"title", "Notes"}}));
    EXPECT_EQ(analytics.pending().size(), 2u);
    EXPECT_EQ(stand.log->lookupsStarted, 1) << "the second event joins the running lookup";
    EXPECT_TRUE(stand.log->captured.empty());

    // Resumes the lookup inside this call, so the queue has already been emptied when the next
    // check runs.
    stand.answer(AnalyticsCountry::fromCode("DE"));

    EXPECT_TRUE(analytics.pending().empty());
    EXPECT_FALSE(analytics.isLookingUpCountry());
    ASSERT_EQ(capturedNames(),
              (std::vector<std::string>{"wynfold_setup_saved", "wynfold_restore_started"}));
    const auto& started = stand.log->captured[1];
    EXPECT_EQ(stand.log->captured[0].timestamp, first);
    EXPECT_EQ(started.timestamp, first.adding(0.5));
    EXPECT_EQ(started.properties["app"], "wynfold") << "the common value wins";
    EXPECT_FALSE(started.properties.contains("title"));
    EXPECT_EQ(started.properties["app_version"], "1.4");
    EXPECT_EQ(started.properties["app_build"], "212");
    EXPECT_EQ(started.properties["schema_version"], 2);
    EXPECT_TRUE(started.properties.contains("os_version"));
    EXPECT_EQ(started.properties["$geoip_country_code"], "DE");
    EXPECT_EQ(started.properties["$set"]["$geoip_country_name"], "Germany");

    // While the country is known, events go straight out; an hour later it is asked again.
    EXPECT_TRUE(analytics.enqueue(WynfoldAnalyticsEvent::permissionRequested, json::object()));
    EXPECT_EQ(stand.log->captured.size(), 3u);
    // Exactly an hour after the answer, which is already too late: the country no longer counts,
    // and the next event starts the second lookup. The client is kept, so clientsMade stays at 1.
    clock.advance(std::chrono::minutes(60));
    EXPECT_TRUE(analytics.enqueue(WynfoldAnalyticsEvent::permissionGranted, json::object()));
    EXPECT_EQ(stand.log->lookupsStarted, 2);
    EXPECT_EQ(stand.log->clientsMade, 1);
}

TEST_F(UsageQueue, WithoutACountryEventsGoOutAtOnceForFiveMinutes) {
    auto& analytics = start();
    (void)analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, json::object());
    // An answer without a country still releases the waiting event; it only goes out without the
    // country's keys.
    stand.answer(std::nullopt);
    ASSERT_EQ(stand.log->captured.size(), 1u);
    EXPECT_FALSE(stand.log->captured[0].properties.contains("$geoip_country_code"));
    EXPECT_FALSE(stand.log->captured[0].properties["$set"].contains("$geoip_country_code"));

    // The answer "no country" holds for 300 seconds. At 299 an event goes straight out; one second
    // later the next one starts a new lookup and waits for it.
    clock.advance(std::chrono::seconds(299));
    (void)analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, json::object());
    EXPECT_EQ(stand.log->captured.size(), 2u);
    clock.advance(std::chrono::seconds(1));
    (void)analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, json::object());
    EXPECT_EQ(stand.log->lookupsStarted, 2);
    EXPECT_EQ(analytics.pending().size(), 1u);
}

TEST_F(UsageQueue, TheHundredAndFirstWaitingEventIsDropped) {
    auto& analytics = start();
    // The lookup is never answered, so nothing leaves the queue. The values 0 to 99 fill it, and
    // the event carrying 100 is refused.
    for (int event = 0; event < 100; ++event)
        ASSERT_TRUE(analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, {{"setup_count", event}}));
    EXPECT_FALSE(analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, {{"setup_count", 100}}));
    ASSERT_EQ(analytics.pending().size(), 100u);
    // Still 99 at the end, so the newcomer is dropped and no waiting event makes room for it.
    EXPECT_EQ(analytics.pending().back().properties.values()["setup_count"], 99);
}

TEST_F(UsageQueue, AnOptOutDuringALookupSendsNothingAndClosesTheClient) {
    auto& analytics = start();
    (void)analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, json::object());
    stand.answer(std::nullopt); // a client now exists
    // Lets the answer "no country" expire, so the next event starts a second lookup and is waiting
    // when consent goes.
    clock.advance(std::chrono::minutes(5));
    (void)analytics.enqueue(WynfoldAnalyticsEvent::restoreStarted, json::object());
    ASSERT_TRUE(analytics.isLookingUpCountry());

    analytics.setEnabled(false);

    EXPECT_TRUE(analytics.pending().empty());
    EXPECT_FALSE(analytics.isLookingUpCountry());
    // The stop token ran the awaiter's callback, which took the handle out of the log; a later
    // answer() would find nothing to resume.
    EXPECT_FALSE(stand.lookupIsWaiting()) << "the lookup was stopped";
    EXPECT_EQ(stand.log->clientsClosed, 1);
    // Only the event sent before the opt-out; the one that was waiting is discarded.
    EXPECT_EQ(capturedNames(), std::vector<std::string>{"wynfold_setup_saved"});
    EXPECT_EQ(defaults.boolean(AnalyticsPreferences::resetPendingKey), std::nullopt)
        << "the client's files were wiped";

    // A new consent starts afresh: a wipe, a new lookup and a new client.
    analytics.setEnabled(true);
    EXPECT_TRUE(analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, json::object()));
    // The first lookup was answered, the second stopped, and this is the third. The closed client
    // is not used again either, hence two clients below.
    EXPECT_EQ(stand.log->lookupsStarted, 3);
    stand.answer(AnalyticsCountry::fromCode("FR"));
    EXPECT_EQ(stand.log->clientsMade, 2);
}

TEST_F(UsageQueue, ALookupThatEndsAfterConsentWentAwayStillFreesItsSlot) {
    auto& analytics = start();
    (void)analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, json::object());
    // Consent taken away behind the queue's back (another writer of the settings).
    (void)defaults.set(AnalyticsPreferences::key, false);
    // The lookup ends normally here, since no stop was requested; the queue has to read the
    // consent again when the answer comes.
    stand.answer(AnalyticsCountry::fromCode("DE"));
    EXPECT_TRUE(stand.log->captured.empty()) << "the answer is dropped";
    EXPECT_FALSE(analytics.isLookingUpCountry());

    (void)defaults.set(AnalyticsPreferences::key, true);
    EXPECT_TRUE(analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, json::object()));
    EXPECT_EQ(stand.log->lookupsStarted, 2) << "a later lookup is not blocked";
    stand.answer(AnalyticsCountry::fromCode("DE"));
    // The first event stayed in the queue when its answer was dropped, so it leaves together with
    // the second.
    EXPECT_EQ(stand.log->captured.size(), 2u) << "both waiting events go out";
}

TEST_F(UsageQueue, NothingIsTakenUntilTheWipeForTheNewConsentSucceeds) {
    auto& analytics = start(false);
    analytics.setEnabled(true);
    // Set after setEnabled(), and the event is still refused: the wipe is tried when an event
    // comes, not when consent is given.
    stand.log->wipeFails = true;
    EXPECT_FALSE(analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, json::object()));
    EXPECT_TRUE(AnalyticsPreferences::needsLocalReset(defaults));
    stand.log->wipeFails = false;
    // The refused event left the reset pending, so this one tries the wipe again and is taken once
    // it succeeds.
    EXPECT_TRUE(analytics.enqueue(WynfoldAnalyticsEvent::setupSaved, json::object()));
    EXPECT_FALSE(AnalyticsPreferences::needsLocalReset(defaults));
}

TEST_F(UsageQueue, AGuidePageIsReportedOncePerConsent) {
    auto& analytics = start();
    analytics.stepViewed(OnboardingStep::welcome);
    analytics.stepViewed(OnboardingStep::welcome);
    analytics.stepViewed(OnboardingStep::access);
    // Three views but two pages, as the second view of the welcome page is not reported.
    EXPECT_EQ(analytics.pending().size(), 2u);
    // Switching off empties the queue and forgets which pages were reported, so the welcome page
    // counts again under the new consent.
    analytics.setEnabled(false);
    analytics.setEnabled(true);
    analytics.stepViewed(OnboardingStep::welcome);
    ASSERT_EQ(analytics.pending().size(), 1u);
    // A waiting event holds only its own properties; the common ones are not part of it yet.
    EXPECT_EQ(analytics.pending()[0].properties.values(), (json{{"step", "welcome"}}));
}

TEST_F(UsageQueue, ADistributionBuildWipesTheClientsFilesAtAStartWithoutConsent) {
    (void)defaults.set(AnalyticsPreferences::hasSharedKey, true);
    // The wipe happens while the queue is being built, without any event. Afterwards the mark that
    // something was shared is removed, not set to false.
    start(false);
    EXPECT_EQ(stand.log->wipes, 1);
    EXPECT_EQ(defaults.boolean(AnalyticsPreferences::hasSharedKey), std::nullopt);
}

} // namespace
} // namespace wynfold
