// The app model's answer to Ctrl+N (a refresh of its picture, which the "Save a setup" sheet
// shows) while another client maps `storm` windows at once on the workspace shown, on a real X
// server (Xvfb with two monitors and openbox) with 24 other windows open: the window manager
// takes a minute or more to manage so many. The question is asked every two seconds from the
// model's event loop, as a key press would be, and each answer is timed from the moment it was due,
// so that whatever held the loop (the model's own poll, the events it takes) counts too; then five
// more answers two seconds apart once the window manager lists every window. The iteration's
// time is the slowest answer during the storm.
#include "Support/ProcessorTime.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"
#include "Wynfold/App/X11ChangeWatch.h"
#include "Wynfold/Runtime/QtMonotonicClock.h"
#include "X11BenchModel.h"
#include "X11BenchPager.h"
#include "X11BenchSession.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace wynfold {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The test client's arguments for `count` windows, spread over the left monitor.
std::vector<std::string> stormCommand(int count) {
    std::vector<std::string> command{testing::X11Session::clientProgram().string(), "--quiet"};
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            command.push_back("--window");
        command.insert(command.end(), {"--title", "Storm " + std::to_string(index), "--geometry",
                                       "200x150+" + std::to_string(index % 40 * 20) + "+" +
                                           std::to_string(index % 30 * 20)});
    }
    return command;
}

// Runs the model's event loop, asking the question every `interval` until `done` holds, and
// gives each answer's seconds from the moment it was due.
std::vector<double> answersUntil(WynfoldModel& model, Clock::duration interval,
                                 const std::function<bool(std::size_t)>& done) {
    std::vector<double> answers;
    QEventLoop loop;
    QTimer tick;
    auto due = Clock::now() + interval;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (Clock::now() < due)
            return;
        model.refresh(OnboardingPreview::renew);
        answers.push_back(std::chrono::duration<double>(Clock::now() - due).count());
        if (done(answers.size()))
            loop.quit();
        due = Clock::now() + interval;
    });
    tick.start(5);
    loop.exec();
    return answers;
}

struct Spread {
    double mean = 0, max = 0;
    int overOneSecond = 0;
};

Spread spreadOf(const std::vector<double>& answers) {
    Spread spread;
    for (const auto seconds : answers) {
        spread.mean += seconds / static_cast<double>(answers.size());
        spread.max = std::max(spread.max, seconds);
        spread.overOneSecond += seconds > 1 ? 1 : 0;
    }
    return spread;
}

void answerDuringStormOnShownWorkspace(benchmark::State& state) {
    const x11bench::X11BenchSession desk(static_cast<int>(state.range(0)),
                                         x11bench::processesFor(state.range(1)));
    if (!desk.problem.empty()) {
        state.SkipWithError(desk.problem.c_str());
        return;
    }
    const auto storm = static_cast<std::size_t>(state.range(2));
    const auto& display = desk.session->display();
    const x11bench::X11BenchPager pager(display);
    for (auto _ : state) {
        testing::TemporaryFolder data;
        auto defaults = UserDefaults::inMemory(std::string(WynfoldApp::bundleID));
        QtMonotonicClock clock;
        const auto backend = x11bench::connectBenchBackend(clock, display, {});
        if (!backend || !x11bench::putOffGuide(data.path())) {
            state.SkipWithError("the backend or the guide's file could not be set up");
            return;
        }
        X11ChangeWatch changes(*backend);
        const auto model = x11bench::makeBenchModel(*backend, data.path(), defaults);
        changes.tell(model->engine().changeListener());
        const auto before = pager.managedCount();
        const auto processor = bench::processorSeconds();
        const auto stormStart = Clock::now();
        auto client = testing::ChildProcess::start(stormCommand(static_cast<int>(storm)),
                                                   {{"DISPLAY", display}});
        const auto during = answersUntil(*model, 2s, [&](std::size_t) {
            return pager.managedCount() >= before + storm || Clock::now() - stormStart > 30min;
        });
        const auto stormSeconds = std::chrono::duration<double>(Clock::now() - stormStart).count();
        const auto after = answersUntil(*model, 2s, [](std::size_t count) { return count == 5; });
        const auto listed = model->picture().windows().size();
        const auto duringSpread = spreadOf(during);
        const auto afterSpread = spreadOf(after);
        state.SetIterationTime(duringSpread.max);
        state.counters["storm_s"] = stormSeconds;
        state.counters["answers_during"] = static_cast<double>(during.size());
        state.counters["during_mean_s"] = duringSpread.mean;
        state.counters["during_max_s"] = duringSpread.max;
        state.counters["during_over_1s"] = duringSpread.overOneSecond;
        state.counters["after_first_s"] = after.front();
        state.counters["after_max_s"] = afterSpread.max;
        state.counters["cpu_s"] = bench::processorSeconds() - processor;
        state.counters["windows"] = static_cast<double>(listed);
        client->stop();
        client->waitForExit(10s);
        if (listed < before + storm)
            state.SkipWithError("the model did not list every window after the storm");
    }
}

BENCHMARK(answerDuringStormOnShownWorkspace)
    ->ArgNames({"windows", "processes", "storm"})
    ->Args({24, 1, 5000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace wynfold
