// Stand-ins for what the usage queue reaches beyond itself: a country lookup the test answers,
// a client that records what it is handed, and a wipe that can be made to fail.
#pragma once

#include "Wynfold/Analytics/UsageAnalytics.h"

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace wynfold::testing {

struct AnalyticsTestServices {
    struct Captured {
        std::string name;
        nlohmann::json properties;
        Date timestamp;
    };

    // What the stand-ins saw, shared with the services they make.
    struct Log {
        int lookupsStarted = 0;
        std::coroutine_handle<> waitingLookup; // the lookup that waits for `answer`
        std::optional<AnalyticsCountry> answer;
        std::vector<Captured> captured;
        int clientsMade = 0;
        int clientsClosed = 0;
        int wipes = 0;
        bool wipeFails = false;
    };

    std::shared_ptr<Log> log = std::make_shared<Log>();

    UsageAnalytics::Services services() const;

    // Ends the waiting lookup with this answer.
    void answer(std::optional<AnalyticsCountry> country) const {
        log->answer = std::move(country);
        if (auto waiting = std::exchange(log->waitingLookup, {}))
            waiting.resume();
    }
    bool lookupIsWaiting() const { return static_cast<bool>(log->waitingLookup); }
};

} // namespace wynfold::testing
