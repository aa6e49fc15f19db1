// Usage analytics against a web site and an ingest service on the loopback address: the country
// lookup's request and answers, a consented restore's batch with only the allowed properties,
// nothing at all without consent, and the wipe when consent is withdrawn.
#include "Analytics/LocalHTTPServer.h"
#include "Support/ModelWorld.h"
#include "Support/RunTask.h"
#include "TestSupport/Patience.h"
#include "Wynfold/Analytics/CountryLookupSession.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "WynfoldCore/Analytics/AnalyticsStorage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using nlohmann::json;
using testing::LocalHTTPServer;
using testing::ModelWorld;
using Response = LocalHTTPServer::Response;

// Also names the client's folder on disk, where the withdrawal test looks for the kept batch.
constexpr const char* token = "wyn_LocalTestToken_0123";

// Runs the event loop until `done` holds; real network traffic, so the limit is real time.
bool processEventsUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(testing::patience);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Asks once more after the loop, so a condition that the last round of events made true still
    // counts when the deadline has passed.
    return done();
}

// The order of the members matters. QCoreApplication keeps a reference to argc, so argc comes
// first and outlives it; the server's sockets need the application, so the server comes last and
// is destroyed first.
struct Network : ::testing::Test {
    int argc = 0;
    QCoreApplication application{argc, nullptr};
    LocalHTTPServer server;
};

// Runs one lookup to its end on the event loop. The outcome holds an optional inside an optional,
// and value_or folds them: a lookup that left no value and one that found no country both come
// back as nullopt.
std::optional<AnalyticsCountry> lookUp(const QString& origin) {
    CountryLookupSession session(origin.toStdString());
    auto outcome = testing::start(session.resolve({}));
    EXPECT_TRUE(processEventsUntil([&] { return outcome->finished; }));
    return outcome->value.value_or(std::nullopt);
}

TEST_F(Network, TheLookupAsksWithHeadAndTakesOnlyADirectAnswer) {
    server.respond = [](const LocalHTTPServer::Request& request) {
        if (request.path == "/analytics-country.json")
            return Response{.status = 200, .headers = {{"X-Wynfold-Country", "DE"}}};
        return Response{.status = 404};
    };
    const auto country = lookUp(server.origin());
    ASSERT_TRUE(country);
    EXPECT_EQ(country->name(), "Germany");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "HEAD");

    // Both the redirect and its target carry the country, so taking either would give DE.
    // Following the redirect would also raise the count of requests from 2 to 3. The lambda
    // captures by reference because it needs the server's origin for the Location header.
    server.respond = [&](const LocalHTTPServer::Request& request) {
        if (request.path == "/analytics-country.json")
            return Response{.status = 301,
                            .headers = {{"Location", (server.origin() + "/elsewhere").toUtf8()},
                                        {"X-Wynfold-Country", "DE"}}};
        return Response{.status = 200, .headers = {{"X-Wynfold-Country", "DE"}}};
    };
    EXPECT_EQ(lookUp(server.origin()), std::nullopt) << "a redirect is not followed";
    EXPECT_EQ(server.requests().size(), 2u);

    // A success without status 200 is refused too, although the country header is there.
    server.respond = [](const LocalHTTPServer::Request&) {
        return Response{.status = 204, .headers = {{"X-Wynfold-Country", "DE"}}};
    };
    EXPECT_EQ(lookUp(server.origin()), std::nullopt);
    EXPECT_EQ(lookUp("http://127.0.0.1:1"), std::nullopt) << "nobody listens";
    EXPECT_EQ(lookUp(""), std::nullopt) << "a build without a web site asks nobody";
}

TEST_F(Network, TheLookupGivesUpOnASiteThatNeverAnswers) {
    // The lookup's own one-second limit ends it; how long it waits is CountryLookupBenchmark's.
    server.answers = false;
    // Drives the session itself instead of calling lookUp(), which would hide the difference
    // between a lookup that returned no country and one that threw.
    CountryLookupSession session(server.origin().toStdString());
    auto outcome = testing::start(session.resolve({}));

    ASSERT_TRUE(processEventsUntil([&] { return outcome->finished; }))
        << "the lookup never gave up";
    ASSERT_TRUE(outcome->value) << "it never throws";
    EXPECT_EQ(*outcome->value, std::nullopt) << "no country";
    EXPECT_EQ(server.requests().size(), 1u) << "the site was asked";
}

// "Work" with the editor's "Secret Notes" and the terminal's "Private Shell", scrambled, on a
// model whose analytics reach the local server.
struct UploadWorld : Network {
    ModelWorld fixture;
    std::uint32_t notes = 0;
    std::uint32_t shell = 0;
    int ingestStatus = 200;

    std::filesystem::path clientFolder() const { return fixture.folder / "app.wynfold"; }

    // Sets up the server, the windows, the consent and the services before startModel(), so that
    // the model finds them all in place from its first event on. Without consent the services are
    // the same, so a test that expects silence has a working server to be silent towards.
    WynfoldModel& start(bool consent) {
        // Reads ingestStatus when a request arrives, not when the handler is set, so a test
        // chooses the status by assigning the member.
        server.respond = [this](const LocalHTTPServer::Request& request) {
            if (request.path == "/analytics-country.json")
                return Response{.status = 200, .headers = {{"X-Wynfold-Country", "DE"}}};
            return Response{.status = ingestStatus};
        };
        fixture.oneScreenTwoDesktops();
        notes = fixture.open(ModelWorld::editorID, "Secret Notes", 1);
        shell = fixture.open(ModelWorld::terminalID, "Private Shell", 2);
        fixture.distributionBuild = true;
        if (consent)
            fixture.allowAnalytics();
        const auto origin = server.origin().toStdString();
        fixture.analytics = UsageAnalytics::Services::standard(
            fixture.defaults, fixture.folder.path(), "app.wynfold",
            AnalyticsBuild{.distribution = true,
                           .ingestURL = origin + "/ingest",
                           .projectToken = token,
                           .website = origin},
            std::chrono::milliseconds(0));
        fixture.storeGuide({{"isPresented", false}});
        auto& model = fixture.startModel();
        return model;
    }

    // Saves the setup first, then moves the notes window to the second desktop and refreshes the
    // model, so that the restore starts from a layout that differs from the saved one.
    void saveAndRestore(WynfoldModel& model) {
        const auto work = model.library().saveSetup("Confidential Work").value();
        fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, 2)};
        model.refresh(OnboardingPreview::keep);
        model.restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
        fixture.world.clock.runUntil([&] { return !model.status().isBusy(); },
                                     platform::seconds(120));
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_FALSE(model.status().isBusy());
    }

    // Every event the ingest service received, in order.
    std::vector<json> uploaded() const {
        // Rebuilt from the recorded requests on every call, so the checks below also run on each
        // poll of uploadedEvent(). Batches are flattened into one list, and the country lookups
        // are skipped. A batch sent again after a failure would appear twice, since the server
        // records requests whatever it answers.
        std::vector<json> events;
        for (const auto& request : server.requests()) {
            if (request.path != "/ingest")
                continue;
            EXPECT_EQ(request.method, "POST");
            const auto batch = json::parse(request.body.toStdString());
            EXPECT_EQ(batch["token"], token);
            for (const auto& event : batch["events"])
                events.push_back(event);
        }
        return events;
    }

    bool uploadedEvent(const std::string& name) const {
        const auto events = uploaded();
        return std::ranges::any_of(events,
                                   [&](const json& event) { return event["event"] == name; });
    }
};

TEST_F(UploadWorld, WithConsentARestoreSendsItsBatchWithTheAllowedPropertiesOnly) {
    auto& model = start(true);
    ASSERT_TRUE(processEventsUntil([&] { return !model.analytics().isLookingUpCountry(); }));
    saveAndRestore(model);
    // This is the last of the four events expected below, so the comparison of the whole list
    // waits for it.
    ASSERT_TRUE(processEventsUntil([&] { return uploadedEvent("wynfold_restore_completed"); }));

    // Keys allowed on top of the event's own names and the common ones.
    const std::set<std::string> serviceKeys{"$geoip_disable",          "$ip",
                                            "$process_person_profile", "$set",
                                            "$geoip_country_code",     "$geoip_country_name"};
    std::vector<std::string> names;
    for (const auto& event : uploaded()) {
        const auto name = event["event"].get<std::string>();
        names.push_back(name);
        const auto kind = analyticsEventFromRawValue(name);
        // Must stop the test here, since the next step dereferences the kind.
        ASSERT_TRUE(kind) << name;
        const auto own = propertyNames(*kind);
        for (const auto& [key, value] : event["properties"].items()) {
            // A key passes if one of three lists knows it: the event's own, the common one or the
            // service's. A new property that is in none of them fails here with the event and the
            // key named.
            const bool allowed = std::ranges::find(own, key) != own.end() ||
                                 std::ranges::find(commonAnalyticsPropertyNames, key) !=
                                     commonAnalyticsPropertyNames.end() ||
                                 serviceKeys.contains(key);
            EXPECT_TRUE(allowed) << name << " carries " << key;
        }
        EXPECT_EQ(event["properties"]["$geoip_country_code"], "DE") << name;
        EXPECT_EQ(event["properties"]["$ip"], "0.0.0.0") << name;
        EXPECT_EQ(event["properties"]["surface"], "linux") << name << ": the platform it runs on";
        EXPECT_EQ(event["properties"]["$set"]["surface"], "linux") << name;
    }
    // Compares the whole list, so an event that is missing, sent twice or out of order fails as
    // well as an unexpected one.
    EXPECT_EQ(names,
              (std::vector<std::string>{"wynfold_app_started", "wynfold_setup_saved",
                                        "wynfold_restore_started", "wynfold_restore_completed"}));
    // Searches the raw bodies of all requests, the lookup's included, so a title or setup name is
    // found wherever it hides, even outside the properties checked above.
    for (const auto& request : server.requests())
        for (const char* secret : {"Secret Notes", "Private Shell", "Confidential Work"})
            EXPECT_EQ(request.body.indexOf(secret), -1) << secret;
}

TEST_F(UploadWorld, WithoutConsentNothingReachesTheServerAndNothingIsWritten) {
    auto& model = start(false);
    saveAndRestore(model);
    EXPECT_FALSE(model.analytics().isLookingUpCountry());
    // Gives a request that was wrongly started the chance to reach the server before the count is
    // checked.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(clientFolder()));
}

TEST_F(UploadWorld, WithdrawingConsentWipesWhatTheClientKept) {
    ingestStatus = 503; // the service is down: the batch stays on disk
    auto& model = start(true);
    ASSERT_TRUE(processEventsUntil([&] { return !model.analytics().isLookingUpCountry(); }));
    // Tests for an empty list first, because back() needs an element. Once the newest request is a
    // batch, the client has written the files checked next.
    ASSERT_TRUE(processEventsUntil(
        [&] { return !server.requests().empty() && server.requests().back().path == "/ingest"; }));
    // One file lies in the token's folder and the other beside it, so a wipe of the token's folder
    // alone would not be enough.
    ASSERT_TRUE(std::filesystem::exists(clientFolder() / token / "events.json"));
    ASSERT_TRUE(std::filesystem::exists(clientFolder() / "installation.json"));
    // No events are processed between this count and the withdrawal, so whatever exceeds it
    // arrived at the server afterwards.
    const auto sentBefore = server.requests().size();

    model.preferences().setShareUsageAnalytics(false);

    // Checked before the event loop runs again: the wipe has to be complete when
    // setShareUsageAnalytics() returns.
    EXPECT_FALSE(std::filesystem::exists(clientFolder() / token));
    EXPECT_FALSE(std::filesystem::exists(clientFolder() / "installation.json"));
    // The failed batch is retried at once, so a retry may already be on the wire when consent
    // goes: it can still land, and nothing may follow it.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
    // With one lookup and one batch before the withdrawal, sentBefore is 2 and landed may be 2 or
    // 3. From here on the count must not move at all.
    const auto landed = server.requests().size();
    EXPECT_LE(landed, sentBefore + 1) << "at most the batch already on its way";
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(server.requests().size(), landed) << "the closed client sends nothing more";
}

TEST(ModelAnalytics, TheFirstStartReportAfterConsentIsTheFirstAnalyticsLaunch) {
    // Needs neither the server nor a Qt application: the events are inspected while they wait in
    // the model's queue.
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    fixture.distributionBuild = true;
    fixture.startModel().preferences().setShareUsageAnalytics(true);
    // Refers into the queue of the running model, so it must not be used after the reset below.
    const auto& first = fixture.model->analytics().pending().front();
    ASSERT_EQ(first.event, WynfoldAnalyticsEvent::appStarted);
    EXPECT_EQ(first.properties.values()["first_analytics_launch"], true);

    // Ends the first model before the second starts. The fixture and its settings stay, so the
    // second model still has consent and knows that a launch was already reported.
    fixture.model.reset();
    auto& restarted = fixture.startModel();
    const auto& waiting = restarted.analytics().pending();
    // Looks the report up by its event, so the test does not depend on its place among the waiting
    // events.
    const auto next = std::ranges::find(waiting, WynfoldAnalyticsEvent::appStarted,
                                        &UsageAnalytics::PendingEvent::event);
    ASSERT_NE(next, waiting.end());
    EXPECT_EQ(next->properties.values()["first_analytics_launch"], false);
}

} // namespace
} // namespace wynfold
