/*
 * Gates usage events on consent and holds them until a country answer is in. enqueue filters and
 * stamps an event, then sends it if the last answer is still valid, or else puts it in pending_
 * and starts a lookup if none runs. countryFound empties that list through send, which creates the
 * client on first use. Withdrawing consent renews generation_, which a lookup compares on waking,
 * so a late answer from an earlier consent changes nothing.
 */
#include "Wynfold/Analytics/UsageAnalytics.h"

#include "Wynfold/Analytics/CountryLookupSession.h"
#include "Wynfold/Analytics/ServiceUsageClient.h"
#include "WynfoldCore/Analytics/AnalyticsCommonProperties.h"
#include "WynfoldCore/Analytics/AnalyticsPreferences.h"
#include "WynfoldCore/Analytics/AnalyticsStorage.h"

#include <QSysInfo>
#include <coroutine>

namespace wynfold {
namespace {

// Suspends until the token is stopped: the lookup of a queue without a network.
class UntilStopped {
public:
    explicit UntilStopped(std::stop_token stop)
        : stop_(std::move(stop)) {}
    // Moved only before it suspends, while no callback is registered.
    UntilStopped(UntilStopped&& other) noexcept
        : stop_(std::move(other.stop_)) {}
    UntilStopped(const UntilStopped&) = delete;
    UntilStopped& operator=(const UntilStopped&) = delete;
    bool await_ready() const noexcept { return stop_.stop_requested(); }
    // On a stop, Resume runs inside request_stop, so the waiting coroutine continues on the
    // stopper's stack before that call returns.
    void await_suspend(std::coroutine_handle<> waiting) { onStop_.emplace(stop_, Resume{waiting}); }
    void await_resume() const noexcept {}

private:
    struct Resume {
        std::coroutine_handle<> waiting;
        void operator()() const noexcept { waiting.resume(); }
    };
    std::stop_token stop_;
    std::optional<std::stop_callback<Resume>> onStop_;
};

QCoro::Task<std::optional<AnalyticsCountry>> noCountryUntilStopped(std::stop_token stop) {
    co_await UntilStopped(std::move(stop));
    co_return std::nullopt;
}

// Used offline and when the client's folder could not be determined, so that send needs no test
// for a missing client.
class DroppingClient final : public UsageAnalyticsClient {
public:
    void capture(const std::string&, const nlohmann::json&, Date) override {}
    void optOutAndClose() override {}
};

} // namespace

UsageAnalytics::Services
UsageAnalyticsServices::standard(const UserDefaults& defaults,
                                 const std::filesystem::path& applicationSupport,
                                 const std::string& bundleID, const AnalyticsBuild& build,
                                 std::chrono::milliseconds uploadInterval) {
    // Shared because lookUpCountry copies the lookup function into its frame: the session lives on
    // with that copy if the queue is destroyed during a lookup.
    const auto session = std::make_shared<CountryLookupSession>(build.website);
    const auto folder = AnalyticsStorage::appDirectory(applicationSupport, bundleID);
    return UsageAnalyticsServices{
        .countryLookup = [session](std::stop_token stop) { return session->resolve(stop); },
        .makeClient = [&defaults, build, folder,
                       uploadInterval]() -> std::unique_ptr<UsageAnalyticsClient> {
            if (!folder)
                return std::make_unique<DroppingClient>();
            auto settings = ServiceUsageClient::configuration(defaults, build, *folder);
            settings.uploadInterval = uploadInterval;
            return std::make_unique<ServiceUsageClient>(std::move(settings));
        },
        .clearStorage = [folder, token = build.projectToken]() -> Result<void, std::error_code> {
            if (!folder)
                return failure(folder.error());
            return AnalyticsStorage::clear(*folder, token);
        }};
}

UsageAnalyticsServices UsageAnalyticsServices::offline() {
    // This lookup gives no answer before a stop, so accepted events stay in pending_ until consent
    // is withdrawn or the queue is destroyed.
    return UsageAnalyticsServices{
        .countryLookup = &noCountryUntilStopped,
        .makeClient = [] { return std::make_unique<DroppingClient>(); },
        .clearStorage = []() -> Result<void, std::error_code> { return {}; }};
}

UsageAnalytics::UsageAnalytics(UserDefaults& defaults, bool distributionBuild,
                               platform::MonotonicClock& clock, BuildInfo build, Services services)
    : defaults_(defaults)
    , distributionBuild_(distributionBuild)
    , clock_(clock)
    , build_(std::move(build))
    , services_(std::move(services)) {
    // Without consent nothing of the client's may stay on disk from an earlier run.
    if (distributionBuild_ && !AnalyticsPreferences::isEnabled(defaults_))
        clearStorage();
}

UsageAnalytics::~UsageAnalytics() {
    // The lookup learns first that the queue is gone, then that it may stop.
    alive_.reset();
    if (countryTask_)
        countryTask_->request_stop();
}

bool UsageAnalytics::mayCapture() const {
    return AnalyticsPreferences::mayCapture(AnalyticsPreferences::isEnabled(defaults_),
                                            distributionBuild_);
}

void UsageAnalytics::clearStorage() {
    // A failed wipe leaves the reset pending, and the next event tries again.
    if (services_.clearStorage())
        (void)AnalyticsPreferences::didResetLocally(defaults_);
}

void UsageAnalytics::setEnabled(bool enabled) {
    (void)AnalyticsPreferences::setEnabled(enabled, defaults_);
    if (enabled)
        return;
    // Renewed before the stop, which can resume the lookup inside request_stop; the lookup then
    // finds a foreign generation and leaves this object alone.
    generation_ = UUID::random();
    if (auto task = std::move(countryTask_))
        task->request_stop();
    pending_.clear();
    country_.reset();
    countryExpiresAt_.reset();
    // The client is closed and destroyed before the wipe below, so that no upload or timer of its
    // own writes the files again afterwards.
    if (auto client = std::move(client_))
        client->optOutAndClose();
    viewedSteps_.clear();
    if (distributionBuild_)
        clearStorage();
}

void UsageAnalytics::stepViewed(OnboardingStep step) {
    if (!mayCapture() || viewedSteps_.contains(step))
        return;
    // Marked only when accepted: a view refused because the list is full can be reported again
    // later.
    if (enqueue(WynfoldAnalyticsEvent::onboardingStepViewed, {{"step", rawValue(step)}}))
        viewedSteps_.insert(step);
}

bool UsageAnalytics::enqueue(WynfoldAnalyticsEvent event, const nlohmann::json& properties) {
    if (!mayCapture())
        return false;
    // While a wipe is still owed, one more try is made here; if it fails, the event is dropped
    // rather than stored beside the old files.
    if (AnalyticsPreferences::needsLocalReset(defaults_)) {
        clearStorage();
        if (AnalyticsPreferences::needsLocalReset(defaults_))
            return false;
    }
    PendingEvent accepted{event, sanitized(event, properties), clock_.date()};
    // A valid answer may also be that there is no country: country_ is then empty and events still
    // go out at once.
    if (countryExpiresAt_ && *countryExpiresAt_ > clock_.now()) {
        send(accepted);
        return true;
    }
    // Here the newest event gives way: with 100 waiting, the 101st is refused and the others stay.
    if (pending_.size() >= pendingLimit)
        return false;
    pending_.push_back(std::move(accepted));
    // The event is queued and the slot set before the call because the coroutine starts running at
    // once. With an empty web site the lookup answers without suspending, so the slot is cleared
    // and the event sent before enqueue returns.
    if (!countryTask_) {
        countryTask_ = std::make_unique<std::stop_source>();
        lookUpCountry(this, alive_, generation_, countryTask_->get_token());
    }
    return true;
}

QCoro::Task<void> UsageAnalytics::lookUpCountry(UsageAnalytics* self, std::weak_ptr<void> alive,
                                                UUID generation, std::stop_token stop) {
    // Kept in this frame: the queue may be gone by the time the lookup answers.
    const auto lookup = self->services_.countryLookup;
    auto running = lookup(stop);
    auto answer = co_await running;
    if (alive.expired())
        co_return;
    // Whatever became of the answer, this lookup no longer runs: a slot left set would block
    // every later lookup for the life of the process.
    if (self->generation_ != generation)
        co_return;
    // An older consent's lookup has returned above, so it cannot clear the slot of a newer one.
    self->countryTask_.reset();
    if (stop.stop_requested() || !self->mayCapture())
        co_return;
    self->countryFound(std::move(answer));
}

void UsageAnalytics::countryFound(std::optional<AnalyticsCountry> country) {
    // After a failed lookup at 12:00, events go out without a country until 12:05, and the next
    // one then starts another lookup; a found country would hold until 13:00.
    countryExpiresAt_ = clock_.now() + (country ? countryLifetime : noCountryLifetime);
    country_ = std::move(country);
    auto waiting = std::move(pending_);
    pending_.clear();
    for (const auto& event : waiting)
        send(event);
}

void UsageAnalytics::send(const PendingEvent& pending) {
    if (!mayCapture())
        return;
    // A withdrawal leaves client_ empty, so the next consent gets a new client; a closed one stays
    // closed.
    if (!client_)
        client_ = services_.makeClient();
    // The common values win over anything a sender passed under their names.
    auto properties = pending.properties.values();
    properties.update(commonAnalyticsProperties(
        build_, analyticsOSVersion(QSysInfo::productVersion().toStdString())));
    client_->capture(std::string(rawValue(pending.event)),
                     uploadProperties(pending.event, properties, country_).values(),
                     pending.timestamp);
}

} // namespace wynfold
