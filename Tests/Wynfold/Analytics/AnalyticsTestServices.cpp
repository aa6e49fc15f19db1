/*
 * Builds the services a usage queue is given in tests, all of them reading and writing one shared
 * Log. A lookup counts itself, leaves its coroutine handle in the log and sleeps until the test's
 * answer() or its stop token resumes it. Both ways swap the handle for an empty one first, so a
 * lookup is resumed once, whichever comes first. The client and the wipe only record what is asked
 * of them.
 */
#include "Analytics/AnalyticsTestServices.h"

#include "Wynfold/Analytics/UsageAnalytics.h"

namespace wynfold::testing {
namespace {

using Log = AnalyticsTestServices::Log;

// Waits until the test answers or the lookup is stopped.
class AnswerAwaiter {
public:
    AnswerAwaiter(Log& log, std::stop_token stop)
        : log_(log)
        , stop_(std::move(stop)) {}
    // Leaves onStop_ empty, as a stop callback cannot be moved; an awaiter may therefore move only
    // before it is suspended.
    AnswerAwaiter(AnswerAwaiter&& other) noexcept
        : log_(other.log_)
        , stop_(std::move(other.stop_)) {}
    AnswerAwaiter(const AnswerAwaiter&) = delete;
    AnswerAwaiter& operator=(const AnswerAwaiter&) = delete;

    bool await_ready() const noexcept { return stop_.stop_requested(); }
    void await_suspend(std::coroutine_handle<> waiting) {
        // The handle goes into the log before the callback is registered, because the callback
        // finds the coroutine only there.
        log_.waitingLookup = waiting;
        onStop_.emplace(stop_, Resume{&log_});
    }
    void await_resume() const noexcept {}

private:
    struct Resume {
        Log* log;
        void operator()() const noexcept {
            if (auto waiting = std::exchange(log->waitingLookup, {}))
                waiting.resume();
        }
    };
    Log& log_;
    std::stop_token stop_;
    std::optional<std::stop_callback<Resume>> onStop_;
};

// Takes the log as a shared pointer by value, so the suspended coroutine keeps it alive. A stopped
// lookup also returns what the log holds, which can be an earlier answer.
QCoro::Task<std::optional<AnalyticsCountry>> answeredLookup(std::shared_ptr<Log> log,
                                                            std::stop_token stop) {
    ++log->lookupsStarted;
    co_await AnswerAwaiter(*log, std::move(stop));
    co_return log->answer;
}

class RecordingClient final : public UsageAnalyticsClient {
public:
    explicit RecordingClient(std::shared_ptr<Log> log)
        : log_(std::move(log)) {}
    void capture(const std::string& name, const nlohmann::json& properties,
                 Date timestamp) override {
        log_->captured.push_back({name, properties, timestamp});
    }
    void optOutAndClose() override { ++log_->clientsClosed; }

private:
    std::shared_ptr<Log> log_;
};

} // namespace

UsageAnalytics::Services AnalyticsTestServices::services() const {
    return UsageAnalytics::Services{
        .countryLookup = [log = log](std::stop_token stop) { return answeredLookup(log, stop); },
        .makeClient = [log = log]() -> std::unique_ptr<UsageAnalyticsClient> {
            ++log->clientsMade;
            return std::make_unique<RecordingClient>(log);
        },
        .clearStorage = [log = log]() -> Result<void, std::error_code> {
            ++log->wipes;
            if (log->wipeFails)
                return failure(std::make_error_code(std::errc::permission_denied));
            return {};
        }};
}

} // namespace wynfold::testing
