// How long the analytics country lookup waits for a site that takes the request and never
// answers: the one-second limit is what a restore's first upload may wait at most.
#include "Analytics/LocalHTTPServer.h"
#include "Support/RunTask.h"
#include "Wynfold/Analytics/CountryLookupSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <benchmark/benchmark.h>
#include <chrono>

namespace wynfold {
namespace {

void lookupAgainstASilentSite(benchmark::State& state) {
    testing::LocalHTTPServer server;
    server.answers = false;
    for (auto _ : state) {
        CountryLookupSession session(server.origin().toStdString());
        auto outcome = testing::start(session.resolve({}));
        QDeadlineTimer hang(std::chrono::minutes(1));
        while (!outcome->finished && !hang.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!outcome->finished || !outcome->value || *outcome->value)
            state.SkipWithError("the lookup did not give up with no country");
    }
}
BENCHMARK(lookupAgainstASilentSite)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace wynfold
