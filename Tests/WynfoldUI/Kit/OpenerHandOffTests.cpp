// Handing a folder, a mail draft or a web page to the desktop's opener: taken only when the
// opener ran and ended well, and said in an alert when it did not. The opener is a script of the
// test's own, first on PATH.
#include "Support/NamedChild.h"
#include "TestSupport/Patience.h"
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldUI/Kit/AlertDialog.h"
#include "WynfoldUI/Kit/OpenerHandOff.h"
#include "WynfoldUI/Kit/PlainLabel.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace wynfold::ui {
namespace {

using testing::patience;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// PATH leads to `folder` alone while the test lives, so that the opener is the test's script or
// none at all.
struct OpenerOnPath {
    explicit OpenerOnPath(const std::filesystem::path& folder)
        : saved(qgetenv("PATH")) {
        qputenv("PATH", QByteArray::fromStdString(folder.string()));
    }
    ~OpenerOnPath() { qputenv("PATH", saved); }
    QByteArray saved;
};

void writeOpener(const std::filesystem::path& folder, const std::string& body) {
    const auto opener = folder / OpenerHandOff::program;
    writeFile(opener, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
}

std::optional<bool> handOff(const QUrl& target, QObject& asker) {
    std::optional<bool> taken;
    OpenerHandOff::open(target, &asker, [&taken](bool answer) { taken = answer; });
    EXPECT_FALSE(taken) << "answered inside the call";
    (void)QTest::qWaitFor([&] { return taken.has_value(); }, static_cast<int>(patience.count()));
    return taken;
}

TEST(OpenerHandOff, OnlyAnOpenerThatRanAndEndedWellTookTheTarget) {
    TemporaryFolder folder;
    const OpenerOnPath path(folder.path());
    QObject asker;
    const QUrl page("https://example.org/privacy?a=1&b=2");

    writeOpener(folder.path(), "printf '%s' \"$1\" > \"${0%/*}/asked\"");
    EXPECT_EQ(handOff(page, asker), true);
    EXPECT_EQ(readFile(folder / "asked"), "https://example.org/privacy?a=1&b=2")
        << "the target is one argument, as it is";

    // xdg-open's answer when it finds no program for the target.
    writeOpener(folder.path(), "exit 3");
    EXPECT_EQ(handOff(page, asker), false);

    std::filesystem::remove(folder / OpenerHandOff::program);
    EXPECT_EQ(handOff(page, asker), false) << "no opener on this desktop";
}

TEST(OpenerHandOff, ATargetNotTakenIsSaidWithWhatToDoInstead) {
    TemporaryFolder folder;
    const OpenerOnPath path(folder.path());
    writeOpener(folder.path(), "exit 4");
    QWidget window;
    window.show();

    OpenerHandOff::openOrSay(QUrl::fromLocalFile("/home/ada/.config/autostart"), &window,
                             "The autostart folder did not open",
                             "No file manager opened it. Open /home/ada/.config/autostart in "
                             "your file manager.");

    AlertDialog* alert = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            alert = window.findChild<AlertDialog*>();
            return alert != nullptr;
        },
        static_cast<int>(patience.count()));
    ASSERT_TRUE(alert);
    const auto* title = testing::namedChild<PlainLabel>(*alert, "titleLabel");
    EXPECT_EQ(title->text(), "The autostart folder did not open");
    EXPECT_EQ(alert->messageLabel().text(),
              "No file manager opened it. Open /home/ada/.config/autostart in your file manager.");
}

} // namespace
} // namespace wynfold::ui
