// How long the Windows page's list takes to open on a desktop with many windows, offscreen: a
// new list given the picture of 24 and of 500 windows (ten per app) until its first painting,
// and a new picture of the same windows with another one chosen. Only the rows in view are
// built, so opening should not grow with the number of windows.
#include "WynfoldUI/Windows/WindowList.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace wynfold::ui {
namespace {

// `windows` windows, ten per app; the first one chosen.
std::vector<WindowGroupPlan> groupsOf(int windows, std::uint32_t chosen = 1) {
    std::vector<WindowGroupPlan> groups;
    for (int index = 0; index < windows; ++index) {
        if (index % 10 == 0)
            groups.push_back({.id = "org.example.App" + std::to_string(index / 10),
                              .appName = "App " + std::to_string(index / 10),
                              .windowCount = "10 windows"});
        const auto id = static_cast<std::uint32_t>(index + 1);
        groups.back().rows.push_back({.id = id,
                                      .title = "Document " + std::to_string(id),
                                      .location = "Built-in Display · Desktop 1",
                                      .selected = id == chosen,
                                      .accessibleName = "App, Document, Built-in Display"});
    }
    return groups;
}

WindowList::Actions noActions() {
    return {.search = [](std::string) {}, .choose = [](std::uint32_t) {}};
}

void BM_WindowListOpens(benchmark::State& state) {
    const WindowListPlan plan{.appsLine = "apps", .groups = groupsOf(int(state.range(0)))};
    for (auto _ : state) {
        WindowList list(noActions());
        list.resize(640, 600);
        list.present(plan, "");
        list.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list.grab());
    }
}
BENCHMARK(BM_WindowListOpens)->Arg(24)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WindowListChoosesAnotherWindow(benchmark::State& state) {
    const WindowListPlan first{.appsLine = "apps", .groups = groupsOf(int(state.range(0)), 1)};
    const WindowListPlan second{.appsLine = "apps", .groups = groupsOf(int(state.range(0)), 2)};
    WindowList list(noActions());
    list.resize(640, 600);
    list.present(first, "");
    list.show();
    QCoreApplication::processEvents();
    bool toggle = false;
    for (auto _ : state) {
        list.present(toggle ? first : second, "");
        QCoreApplication::processEvents();
        toggle = !toggle;
    }
}
BENCHMARK(BM_WindowListChoosesAnotherWindow)
    ->Arg(24)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wynfold::ui
