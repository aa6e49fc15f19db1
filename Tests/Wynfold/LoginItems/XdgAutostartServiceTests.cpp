// Launch at login through the XDG autostart folder: the entry the desktop's own tools accept
// and start, from a program path that holds every character the Exec rules treat specially.
#include "Support/RunTask.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/LoginItems/XdgAutostartService.h"
#include "WynfoldCore/Settings/AutostartEntry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace wynfold {
namespace {

using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

struct XdgAutostart : ::testing::Test {
    int argc = 0;
    QCoreApplication application{argc, nullptr};
    TemporaryFolder folder;
    std::filesystem::path autostart = folder / "config" / "autostart";
    std::optional<std::filesystem::path> program = folder / "wynfold";
    XdgAutostartService service{autostart, [this] { return program; }};

    // Runs the change on Qt's event loop and answers its error.
    std::optional<std::string> run(QCoro::Task<std::optional<std::string>> task) {
        auto outcome = testing::start(std::move(task));
        while (!outcome->finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return outcome->value.value();
    }

    // Runs a desktop tool and answers its exit code, failing the test when it is not there.
    static int tool(const char* name, const QStringList& arguments, QString* output = nullptr) {
        if (QStandardPaths::findExecutable(QString::fromUtf8(name)).isEmpty()) {
            ADD_FAILURE() << name << " is missing (scripts/install-dependencies installs it)";
            return -1;
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QString::fromUtf8(name), arguments);
        process.waitForFinished(30000);
        if (output)
            *output = QString::fromUtf8(process.readAll());
        return process.exitCode();
    }
};

TEST_F(XdgAutostart, RegisteringWritesTheEntryAndUnregisteringRemovesIt) {
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);
    EXPECT_EQ(run(service.registerApp()), std::nullopt);
    EXPECT_EQ(service.status(), LoginItemStatus::enabled);
    EXPECT_EQ(service.entryFile(), autostart / "app.wynfold.Wynfold.desktop");
    EXPECT_EQ(readFile(service.entryFile()), AutostartEntry::text(program->string()));

    EXPECT_EQ(run(service.unregisterApp()), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(service.entryFile()));
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);
    // Nothing to remove is no failure.
    EXPECT_EQ(run(service.unregisterApp()), std::nullopt);
}

TEST_F(XdgAutostart, StatusFollowsTheFileAndTheProgram) {
    std::filesystem::create_directories(autostart);
    writeFile(service.entryFile(), "[Desktop Entry]\nType=Application\nHidden=true\n");
    EXPECT_EQ(service.status(), LoginItemStatus::notRegistered);
    // Turning it on again replaces the hidden entry.
    EXPECT_EQ(run(service.registerApp()), std::nullopt);
    EXPECT_EQ(service.status(), LoginItemStatus::enabled);

    program.reset();
    EXPECT_EQ(service.status(), LoginItemStatus::notFound);
    EXPECT_EQ(run(service.registerApp()), "Wynfold cannot find its own program file.");
}

TEST_F(XdgAutostart, AFailedWriteSaysWhy) {
    // A file where the autostart folder should be.
    std::filesystem::create_directories(autostart.parent_path());
    writeFile(autostart, "");
    const auto error = run(service.registerApp());
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("is not a folder"), std::string::npos) << *error;
}

TEST_F(XdgAutostart, TheEntryIsValidAndStartsTheProgramFromAnyPath) {
    const std::filesystem::path place = folder / "Wynfold 100% $HOME `id` \"quoted\" back\\slash";
    std::filesystem::create_directories(place);
    program = place / "wynfold";
    const auto marker = folder / "started";
    writeFile(*program, "#!/bin/sh\nprintf '%s' \"$0\" > '" + marker.string() + "'\n");
    std::filesystem::permissions(*program, std::filesystem::perms::owner_all);
    ASSERT_EQ(run(service.registerApp()), std::nullopt);

    QString report;
    EXPECT_EQ(tool("desktop-file-validate", {QString::fromStdString(service.entryFile())}, &report),
              0)
        << report.toStdString();

    // GLib looks for the program before it expands "%%" to "%", so it is given a stand-in
    // under the unexpanded name; the program that runs must still be the real one.
    std::filesystem::path standIn = folder / "Wynfold 100%% $HOME `id` \"quoted\" back\\slash";
    std::filesystem::create_directory_symlink(place, standIn);
    EXPECT_EQ(tool("gio", {QStringLiteral("launch"), QString::fromStdString(service.entryFile())},
                   &report),
              0)
        << report.toStdString();
    // gio returns once it has spawned the program; the program itself writes a moment later.
    for (int wait = 0; wait < 200 && !std::filesystem::exists(marker); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(std::filesystem::exists(marker));
    EXPECT_EQ(readFile(marker), program->string());
}

} // namespace
} // namespace wynfold
