// The Software-updates panel offscreen, on a scripted updater and inside the Settings page:
// release notes stay plain text, the buttons reach the wrapper, a failed start can be retried,
// and a build without a feed says so.
#include "Platform/Time/VirtualClock.h"
#include "Support/NamedChild.h"
#include "Support/ShellWorld.h"
#include "Wynfold/Updates/AppUpdates.h"
#include "Wynfold/Updates/ScriptedUpdater.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/Switch.h"
#include "WynfoldUI/Settings/GeneralSection.h"
#include "WynfoldUI/Settings/SettingsPage.h"
#include "WynfoldUI/Settings/Updates/AppUpdateView.h"
#include "WynfoldUI/Shell/MainView.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// Drives the real update view and its AppUpdates wrapper from both ends: the tests play the
// updater through a scripted one and the user through mouse clicks. A test starts the wrapper,
// reports an update or a start error, and calls sync so that the view takes over the new state
// before its widgets are read. The members are built in order, the clock first, then the wrapper
// that uses it, then the view that uses the wrapper. The last test runs the panel inside the whole
// shell window instead.
struct PanelWorld {
    platform::VirtualClock clock;
    // Filled in while updates is built, so it has to be declared before it: declared later, its
    // own nullptr initializer would run afterwards and wipe the pointer. The tests can therefore
    // set a start error before start.
    ScriptedUpdater* updater = nullptr;
    AppUpdates updates{clock, ScriptedUpdater::factory(&updater)};
    bool busy = false;
    std::vector<UpdateChoice> replies;
    // The callback reads busy through this, so a test changes the flag and calls sync to see the
    // effect, and the world must stay where it was built.
    AppUpdateView view{updates, [this] { return busy; },
                       BuildInfo{.shortVersion = "1.4", .buildNumber = "212"}};

    // Reports an update as the updater would and records each choice that comes back, so a test
    // can see which decision got through. The tests call start first.
    void find(const UpdateItem& item) {
        updater->driver.updateFound(item, UpdateState{},
                                    [this](UpdateChoice choice) { replies.push_back(choice); });
        view.sync();
    }
};

TEST(AppUpdateView, ReleaseNotesReachTheLabelAsPlainText) {
    PanelWorld world;
    world.updates.start();
    // The notes are unescaped once: &lt;b&gt; turns into a literal <b>, and &amp;lt; turns into
    // &lt; and not into a bare angle bracket. A second pass would change the expected text.
    world.find(UpdateItem{.displayVersion = "1.5",
                          .description = "<p>&lt;b&gt;not bold&lt;/b&gt; &amp;lt;</p>"});
    // The view is never shown here, so isVisible would be false in any case; isHidden tells
    // whether the row itself was hidden.
    ASSERT_FALSE(world.view.releaseNotes().isHidden());
    EXPECT_FALSE(world.view.releaseNotes().isExpanded());
    const auto& notes = *world.view.findChild<PlainLabel*>("releaseNotesText");
    EXPECT_EQ(notes.textFormat(), Qt::PlainText);
    EXPECT_EQ(notes.text(), QStringLiteral("<b>not bold</b> &lt;"));
}

TEST(AppUpdateView, TheDecisionButtonsReachTheWrapper) {
    PanelWorld world;
    world.updates.start();
    world.find(UpdateItem{.displayVersion = "1.5"});
    world.busy = true;
    world.view.sync();
    auto* accept = testing::namedChild<Button>(world.view, "acceptButton");
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_EQ(world.view.findChild<Button*>("declineButton")->text(), QStringLiteral("Later"));

    world.busy = false;
    world.view.sync();
    // A disabled button ignores the click, so this is asserted first; otherwise the missing reply
    // below would point to the wrong cause.
    ASSERT_TRUE(accept->isEnabled());
    EXPECT_EQ(accept->text(), QStringLiteral("Download update"));
    QTest::mouseClick(accept, Qt::LeftButton);
    EXPECT_EQ(world.replies, std::vector{UpdateChoice::install});
    EXPECT_EQ(world.updates.phase(), AppUpdates::Phase::downloading);
}

TEST(AppUpdateView, CheckForUpdatesRetriesAFailedStart) {
    PanelWorld world;
    world.updater->startError = UpdateError{.description = "The feed could not be read."};
    world.updates.start();
    world.view.sync();
    EXPECT_EQ(world.view.messageLine().text(),
              QStringLiteral("Update checks are unavailable. The feed could not be read."));
    auto* check = testing::namedChild<Button>(world.view, "checkButton");
    ASSERT_TRUE(check->isEnabled());

    // One click now has to do two things, start the updater and then check. A count of exactly one
    // also shows that the failed start made no check.
    world.updater->startError.reset();
    QTest::mouseClick(check, Qt::LeftButton);
    world.view.sync();
    EXPECT_TRUE(world.updates.hasStarted());
    EXPECT_EQ(world.updater->checkCount, 1);
    EXPECT_TRUE(world.view.messageLine().isHidden());
}

TEST(AppUpdateView, TheGeneralSettingsSayWhenABuildHasNoFeed) {
    testing::ShellWorld fixture;
    fixture.start();
    fixture.model->navigation().setSelectedSection(AppSection::settings);
    fixture.window->showWindow(ShellActions::Activation::showOnly);
    fixture.window->flush();
    testing::ShellWorld::settle();
    // The cast is unchecked and relies on Page::settings being a SettingsPage.
    auto* page = static_cast<SettingsPage*>(fixture.window->mainView().pageWidget(Page::settings));
    auto* panel = page->findChild<AppUpdateView*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->messageLine().text(),
              "This copy of Wynfold is updated the way you installed it: through your package "
              "manager, or by building a newer version.")
        << "no build jargon";
    auto* check = testing::namedChild<Button>(*panel, "checkButton");
    EXPECT_TRUE(check->isHidden()) << "a control that can never act is not shown";
    EXPECT_FALSE(panel->findChild<Switch*>("automaticSwitch")->isVisible());
}

} // namespace
} // namespace wynfold::ui
