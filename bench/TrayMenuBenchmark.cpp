// How long the tray menu takes to open with many saved setups, offscreen, on the simulated
// desktop: from what a click on the icon does (`TrayMenu::open`: the rows read from the model,
// the menu laid out and placed, shown) to its first painting, with 10 and 1,000 setups of 30
// windows and a setups.json just under the size limit the app reads (setups of two windows). Its
// setup rows are made as they come into view, so opening should not grow with the number of
// setups; the first opening after the list changed measures every name once more, which does.
// The widget tests guard against a hang with 1,000 setups; this measures.
#include "Support/BenchSetups.h"
#include "Wynfold/App/WynfoldApp.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"
#include "WynfoldUI/Shell/TrayMenu.h"
#include "WynfoldUI/Shell/WynfoldShell.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace wynfold::ui {
namespace {

// The setups argument that stands for "as many setups as fit under the limit".
constexpr int underTheLimit = -1;

// The app started on the simulated desktop over a setups.json of `count` setups (or as many as
// fit under the limit) of `windows` windows each, its shell, and a tray menu over them.
struct TrayAtScale {
    QTemporaryDir folder;
    std::unique_ptr<WynfoldApp> app;
    std::unique_ptr<WynfoldShell> shell;
    std::unique_ptr<TrayMenu> tray;
    double fileMiB = 0;
    std::string problem;

    TrayAtScale(int count, int windows) {
        const auto text =
            bench::encoded(count == underTheLimit ? bench::setupsUnderTheLimit(windows)
                                                  : bench::setups(count, windows));
        fileMiB = static_cast<double>(text.size()) / (1 << 20);
        const std::filesystem::path root = folder.path().toStdString();
        const AppFolders folders{.data = root / "data", .settings = root / "settings"};
        std::filesystem::create_directories(folders.data);
        std::filesystem::create_directories(folders.settings);
        if (!WynfoldPersistence::writeBytes(text, folders.data / SetupsFile::fileName)) {
            problem = "setups.json was not written";
            return;
        }
        // The window-server library lies in the build's bin folder, beside the program's.
        const auto library =
            std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
            "bin" / "libSkyLight.so";
        auto started = WynfoldApp::start({.folders = folders,
                                          .runtimeFolder = root / "runtime",
                                          .instanceAnswerTime = std::chrono::milliseconds(0),
                                          .backend = BackendRequest::simulated,
                                          .systemLibraryPath = library.string(),
                                          .operatingSystem = "Simulated OS 1.0"},
                                         BackendOpeners::builtIn());
        if (!started) {
            problem = started.error();
            return;
        }
        app = std::move(started.value());
        app->model().guide().deferOnboarding();
        shell =
            std::make_unique<WynfoldShell>(*app, QApplication::palette(), WynfoldShell::Tray::none);
        tray = std::make_unique<TrayMenu>(app->model(), shell->commands(), shell->appearance(),
                                          shell->desktopColorScheme());
        QCoreApplication::processEvents();
        if (app->model().library().setups().empty())
            problem = "the setups were not read";
    }
};

void reportScale(benchmark::State& state, const TrayAtScale& scale) {
    state.counters["setups"] = static_cast<double>(scale.app->model().library().setups().size());
    state.counters["file_MiB"] = scale.fileMiB;
}

void BM_TrayMenuOpens(benchmark::State& state) {
    TrayAtScale scale(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scale.problem.empty()) {
        state.SkipWithError(scale.problem.c_str());
        return;
    }
    auto& menu = scale.tray->menu();
    for (auto _ : state) {
        scale.tray->open();
        benchmark::DoNotOptimize(menu.grab());
        state.PauseTiming();
        menu.closeAll();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    reportScale(state, scale);
}
BENCHMARK(BM_TrayMenuOpens)
    ->ArgNames({"setups", "windows"})
    ->Args({10, 30})
    ->Args({1000, 30})
    ->Args({underTheLimit, 2})
    ->Unit(benchmark::kMillisecond);

// The first opening after one setup was renamed: the rows are read again and every name is
// measured for the menu's width.
void BM_TrayMenuOpensAfterTheListChanged(benchmark::State& state) {
    TrayAtScale scale(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scale.problem.empty()) {
        state.SkipWithError(scale.problem.c_str());
        return;
    }
    auto& library = scale.app->model().library();
    auto& menu = scale.tray->menu();
    int renamed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto first = library.setups()[0];
        first.name = "Renamed " + std::to_string(++renamed);
        if (!library.persistSetups(library.setups().replacing(0, std::move(first)))) {
            state.SkipWithError("setups.json was not written");
            return;
        }
        state.ResumeTiming();
        scale.tray->open();
        benchmark::DoNotOptimize(menu.grab());
        state.PauseTiming();
        menu.closeAll();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    reportScale(state, scale);
}
BENCHMARK(BM_TrayMenuOpensAfterTheListChanged)
    ->ArgNames({"setups", "windows"})
    ->Args({1000, 30})
    ->Args({underTheLimit, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wynfold::ui
