// Launch at login through the XDG autostart folder: the entry the desktop's own tools accept
// and start, and the app's own reader reads back, from a program path that holds every
// character the Exec rules treat specially; a path no session can start from is refused; an
// entry GNOME switched off reads as off; the folder is made for the user to look into.
#include "Platform/X11/DesktopEntry.h"
#include "Platform/X11/ExecCommandLine.h"
#include "Support/RunTask.h"
#include "Support/X11Session.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/LoginItems/LoginItemSettings.h"
#include "Wynfold/LoginItems/XdgAutostartService.h"
#include "WynfoldCore/Settings/AutostartEntry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;
using testing::X11Session;

struct XdgAutostart : ::testing::Test {
    int argc = 0;
    QCoreApplication application{argc, nullptr};
    TemporaryFolder folder;
    std::filesystem::path autostart = folder / "config" / "autostart";
    std::optional<std::filesystem::path> program = folder / "wynfold";
    XdgAutostartService service{autostart, [this] { return program; }};

    // Runs the change on Qt's event loop and answers what it returned.
    template <class T> static T run(QCoro::Task<T> task) {
        auto outcome = testing::start(std::move(task));
        while (!outcome->finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if constexpr (!std::is_void_v<T>)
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

// Made for the user to look into before any entry is there, as the app makes a folder of its
// own; a folder the user has keeps its mode.
TEST_F(XdgAutostart, TheFolderIsMadeWhereItIsMissing) {
    using std::filesystem::perms;
    EXPECT_EQ(service.makeStartupFolder(), std::nullopt);
    ASSERT_TRUE(std::filesystem::is_directory(autostart));
    for (const auto& made : {autostart.parent_path(), autostart})
        EXPECT_EQ(std::filesystem::status(made).permissions() & perms::all, perms::owner_all)
            << made;

    std::filesystem::permissions(autostart, perms::owner_all | perms::group_read |
                                                perms::group_exec | perms::others_read |
                                                perms::others_exec);
    EXPECT_EQ(service.makeStartupFolder(), std::nullopt);
    EXPECT_EQ(std::filesystem::status(autostart).permissions() & perms::all,
              perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                  perms::others_exec);

    std::filesystem::remove(autostart);
    writeFile(autostart, "");
    EXPECT_EQ(service.makeStartupFolder(), autostart.string() + " is not a folder.");
}

TEST_F(XdgAutostart, TheEntryIsValidAndStartsTheProgramFromAnyPath) {
    const std::filesystem::path place = folder / "Wynfold $HOME `id` \"quoted\" back\\slash";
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
    // The app's own reader of Exec lines reads back the program it wrote.
    const auto entry = platform::x11::DesktopEntry::parse(
        readFile(service.entryFile()), "app.wynfold.Wynfold", service.entryFile().string(), "C");
    ASSERT_TRUE(entry);
    EXPECT_EQ(platform::x11::execArguments(*entry, {}), std::vector{program->string()});

    EXPECT_EQ(tool("gio", {QStringLiteral("launch"), QString::fromStdString(service.entryFile())},
                   &report),
              0)
        << report.toStdString();
    // gio returns once it has spawned the program; the program itself writes a moment later.
    EXPECT_TRUE(X11Session::waitUntil([&] { return readFile(marker) == program->string(); }))
        << readFile(marker);
}

TEST_F(XdgAutostart, AProgramPathThatSessionsCannotStartIsRefusedAndNothingIsWritten) {
    const std::filesystem::path place = folder / "Wynfold 100%";
    std::filesystem::create_directories(place);
    program = place / "wynfold";
    writeFile(*program, "#!/bin/sh\n");
    std::filesystem::permissions(*program, std::filesystem::perms::owner_all);

    LoginItemSettings settings(service);
    run(settings.setEnabled(true));
    EXPECT_EQ(settings.errorMessage(),
              "Couldn’t enable Launch at login. The path of Wynfold’s program holds “%”, which not "
              "every desktop session can start at login. Move Wynfold to a folder whose path has "
              "no “%”.");
    EXPECT_EQ(settings.status(), LoginItemStatus::notRegistered);
    EXPECT_FALSE(std::filesystem::exists(service.entryFile()));
}

TEST_F(XdgAutostart, AnEntrySwitchedOffInGnomeReadsOffAndTurningItOnStartsIt) {
    std::filesystem::create_directories(autostart);
    writeFile(service.entryFile(),
              AutostartEntry::text(program->string()) + "X-GNOME-Autostart-enabled=false\n");
    LoginItemSettings settings(service);
    EXPECT_EQ(settings.status(), LoginItemStatus::notRegistered) << "nothing starts at login";

    run(settings.setEnabled(true));
    EXPECT_EQ(settings.errorMessage(), std::nullopt);
    EXPECT_EQ(settings.status(), LoginItemStatus::enabled);
    EXPECT_EQ(readFile(service.entryFile()), AutostartEntry::text(program->string()));
}

} // namespace
} // namespace wynfold
