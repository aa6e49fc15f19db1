// Whatever stands where the settings file should be, the app starts at once with its default
// settings, tells the user so once with where the old file went, and keeps every old file:
// a second damaged file never replaces the copy kept of the first.
#include "TestSupport/FileModesEnforced.h"
#include "TestSupport/HangLimit.h"
#include "TestSupport/HostileFiles.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::fingerprintOf;
using testing::HostileFile;

struct SettingsFileAtStart : ::testing::TestWithParam<HostileFile> {
    int argc = 0;
    QCoreApplication application{argc, nullptr};
    testing::TemporaryFolder folder;
    AppFolders folders{.data = folder / "Vantrel", .settings = folder / "settings"};
    std::filesystem::path file = folders.settings / "app.wynfold.json";

    // Starts the app as the settings' owner would, root or not; a start that blocks or reads
    // without end fails here rather than hang (bench/HostileFileStartBenchmark times it).
    Result<std::unique_ptr<WynfoldApp>, std::string> start() {
        testing::FileModesEnforced modes;
        EXPECT_TRUE(modes.applies());
        testing::HangLimit limit("the app's start with a hostile settings file");
        return WynfoldApp::start({.folders = folders,
                                  .runtimeFolder = folder / "runtime",
                                  .instanceAnswerTime = std::chrono::milliseconds(0),
                                  .backend = BackendRequest::simulated,
                                  .systemLibraryPath = WYNFOLD_SKYLIGHT,
                                  .operatingSystem = "Simulated OS 1.0"},
                                 BackendOpeners::builtIn());
    }
};

TEST_P(SettingsFileAtStart, StartsWithTheDefaultsSaysSoAndKeepsEveryOldFile) {
    const std::string kept[] = {"app.wynfold.json.unreadable", "app.wynfold.json.unreadable-2"};
    std::vector<testing::Fingerprint> before;
    for (const auto& keptName : kept) {
        testing::place(GetParam(), file, R"({"openClosedApps":{"bool":false}})");
        before.push_back(fingerprintOf(file));

        const auto app = start();

        ASSERT_TRUE(app) << app.error();
        auto& model = (*app)->model();
        EXPECT_EQ(model.status().lastError(),
                  "Your settings could not be read, so Wynfold starts with its default settings. "
                  "The old settings file was kept as " +
                      (folders.settings / keptName).string() + ".");
        EXPECT_TRUE(model.preferences().openClosedApps()) << "the default, not the stored value";
        model.preferences().setOpenClosedApps(false);
        EXPECT_EQ(
            UserDefaults::persistent("app.wynfold", folders.settings).boolean("openClosedApps"),
            false)
            << "later changes are saved in a new file";
        std::filesystem::remove(file);
    }
    for (std::size_t index = 0; index < std::size(kept); ++index)
        EXPECT_EQ(fingerprintOf(folders.settings / kept[index]), before[index]) << kept[index];
}

INSTANTIATE_TEST_SUITE_P(Every, SettingsFileAtStart,
                         ::testing::ValuesIn(testing::allHostileFiles()),
                         [](const auto& info) { return testing::nameOf(info.param); });

} // namespace
} // namespace wynfold
