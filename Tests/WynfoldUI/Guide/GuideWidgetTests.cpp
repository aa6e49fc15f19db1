// The guide's page over the app model, offscreen: a first run clicked through its pages, the
// fade of a change of step, one write of the guide's progress per keystroke in the name field,
// Return in that field saving nothing, the step's title as a heading, the Settings button, and
// the window-access card's poll following the card on and off the screen.
#include "Support/NamedChild.h"
#include "Support/ShellWorld.h"
#include "WynfoldUI/Analytics/UsageAnalyticsChoice.h"
#include "WynfoldUI/Guide/GuideNavigationBar.h"
#include "WynfoldUI/Guide/OnboardingView.h"
#include "WynfoldUI/Guide/ResultPage.h"
#include "WynfoldUI/Guide/SavePage.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/HeadingLabel.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Parts/PermissionCard.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Parts/SetupWorkspaceView.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::ModelWorld;
using testing::ShellWorld;

struct Guide : ::testing::Test {
    ShellWorld fixture;

    void SetUp() override {
        fixture.open(ModelWorld::editorID, "Notes", 1);
        fixture.open(ModelWorld::terminalID, "Shell", 2);
        fixture.start(ShellWorld::Guide::kept);
        fixture.window->showWindow(ShellActions::Activation::showOnly);
        settle();
    }

    WynfoldModel& model() { return *fixture.model; }
    OnboardingView& guide() { return fixture.window->guide(); }

    void settle() {
        fixture.window->flush();
        ShellWorld::settle();
        guide().flush();
    }

    void clickPrimary() {
        QTest::mouseClick(&guide().navigation().primary(), Qt::LeftButton);
        settle();
    }
};

TEST_F(Guide, AFirstRunClicksThroughToTheResultPage) {
    EXPECT_EQ(fixture.window->content(), &guide());
    EXPECT_EQ(guide().counter().text(), "STEP 1 OF 3");
    EXPECT_FALSE(guide().navigation().back().isVisible());
    EXPECT_EQ(guide().navigation().primary().text(), "Get started");
    EXPECT_TRUE(guide().page()->findChild<UsageAnalyticsChoice*>()) << "consent is asked here";
    clickPrimary();

    EXPECT_EQ(guide().counter().text(), "STEP 2 OF 3");
    EXPECT_TRUE(qobject_cast<PermissionCard*>(guide().page()));
    EXPECT_EQ(guide().navigation().primary().text(), "Continue") << "access is there";
    clickPrimary();

    auto* save = qobject_cast<SavePage*>(guide().page());
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->preview().isVisible());
    // The guide draws the Setups page's picture of a setup, worded for windows not saved yet.
    ASSERT_FALSE(save->preview().sections().empty());
    EXPECT_EQ(save->preview().sections().front().desktops.front().accessibleName, "Desktop 1");
    EXPECT_EQ(model().guide().onboarding().events().back().kind, OnboardingEvent::Kind::viewed)
        << "the view reports the step it shows";
    auto* nameField = testing::namedChild<QLineEdit>(*save, "nameField");
    nameField->selectAll();
    QTest::keyClicks(nameField, "Desk");
    EXPECT_EQ(model().library().setupName(), "Desk");
    EXPECT_EQ(guide().navigation().primary().text(), "Save setup");
    clickPrimary();

    auto* result = qobject_cast<ResultPage*>(guide().page());
    ASSERT_TRUE(result);
    EXPECT_EQ(guide().counter().text(), "READY TO USE");
    EXPECT_EQ(result->confirmation().label().text(), "Desk · 2 windows saved");
    EXPECT_EQ(result->findChild<PlainLabel*>("cardTitle")->text(), "Test a restore");
    ASSERT_FALSE(result->workspace().sections().empty());
    EXPECT_EQ(result->workspace().sections().front().desktops.front().accessibleName,
              "Saved Desktop 1");
    EXPECT_FALSE(guide().navigation().back().isVisible());
    EXPECT_FALSE(guide().navigation().skip().isVisible());

    // The setup deleted behind the guide's back: the page says so and Back leads on.
    model().library().removeSetup(model().guide().onboarding().savedSetupID().value());
    settle();
    EXPECT_TRUE(qobject_cast<SavePage*>(guide().page())) << "the guide returned to saving";
    EXPECT_TRUE(guide().navigation().back().isVisible());
}

// A new step eases in over 0.18 s, slow at both ends; under less motion it shows at once, and a
// fade that runs when the wish comes stops there. (Whether a fade started is told by its start,
// not by its state: on a slow machine it may have ended before the test looks.)
TEST_F(Guide, AChangeOfStepEasesInUnlessTheDesktopAsksForLessMotion) {
    const auto& fade = guide().stepTransition();
    int fades = 0;
    QObject::connect(&fade, &QAbstractAnimation::stateChanged,
                     [&](QAbstractAnimation::State state) {
                         fades += state == QAbstractAnimation::Running ? 1 : 0;
                     });
    clickPrimary();
    ASSERT_EQ(model().guide().onboarding().step(), OnboardingStep::access);
    EXPECT_EQ(fades, 1);
    EXPECT_EQ(fade.duration(), 180);
    const auto curve = fade.easingCurve();
    EXPECT_LT(curve.valueForProgress(0.2), 0.2);
    EXPECT_NEAR(curve.valueForProgress(0.5), 0.5, 0.01);
    EXPECT_GT(curve.valueForProgress(0.8), 0.8);

    guide().setReduceMotion(true);
    EXPECT_NE(fade.state(), QAbstractAnimation::Running);
    clickPrimary();
    ASSERT_EQ(model().guide().onboarding().step(), OnboardingStep::save);
    EXPECT_EQ(fades, 1) << "the save page showed at once";
}

TEST_F(Guide, EachKeystrokeInTheNameStoresTheProgressOnce) {
    clickPrimary();
    clickPrimary();
    auto* save = qobject_cast<SavePage*>(guide().page());
    ASSERT_TRUE(save);
    int writes = 0;
    QObject::connect(&model().guide(), &GuideState::onboardingChanged, [&] { ++writes; });
    auto* nameField = testing::namedChild<QLineEdit>(*save, "nameField");
    QTest::keyClick(nameField, Qt::Key_X);
    settle();
    EXPECT_EQ(writes, 1);
    const auto stored =
        nlohmann::json::parse(testing::readFile(fixture.dataFolder() / "onboarding.json"));
    EXPECT_EQ(stored["draftName"], "My setupx");
}

// The guide saves only by its "Save setup" button: Return in the name field, with a name that
// could be saved, saves nothing, and no button of the bar answers a key of its own.
TEST_F(Guide, ReturnInTheNameFieldDoesNotSave) {
    clickPrimary();
    clickPrimary();
    auto* save = qobject_cast<SavePage*>(guide().page());
    ASSERT_TRUE(save);
    auto* nameField = testing::namedChild<QLineEdit>(*save, "nameField");
    nameField->selectAll();
    QTest::keyClicks(nameField, "Desk");
    settle();
    ASSERT_TRUE(guide().navigation().primary().isEnabled()) << "a save could be made";
    QTest::keyClick(nameField, Qt::Key_Return);
    QTest::keyClick(nameField, Qt::Key_Enter);
    settle();
    EXPECT_EQ(guide().page(), save);
    EXPECT_TRUE(model().library().setups().empty());
    for (QPushButton* button : {static_cast<QPushButton*>(&guide().navigation().back()),
                                static_cast<QPushButton*>(&guide().navigation().skip()),
                                static_cast<QPushButton*>(&guide().navigation().primary())}) {
        EXPECT_TRUE(button->shortcut().isEmpty()) << button->text().toStdString();
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
    }

    clickPrimary();
    EXPECT_TRUE(qobject_cast<ResultPage*>(guide().page()));
    ASSERT_EQ(model().library().setups().size(), 1u);
    EXPECT_EQ(model().library().setups().front().name, "Desk");
}

// A screen reader's user goes from heading to heading as the eye goes from title to title: each
// step's title is one, named by what it says.
TEST_F(Guide, TheStepTitleIsAHeadingForScreenReaders) {
    for (const auto* expected : {"Save and restore window layouts", "Allow window access"}) {
        auto* title = QAccessible::queryAccessibleInterface(&guide().title());
        ASSERT_TRUE(title);
        EXPECT_EQ(title->role(), QAccessible::Heading);
        EXPECT_EQ(title->text(QAccessible::Name).toStdString(), expected);
        clickPrimary();
    }
}

TEST_F(Guide, SettingsLeavesTheGuideOpenBehindTheSettingsPage) {
    QTest::mouseClick(guide().findChild<Button*>("settingsButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::settings);
    EXPECT_TRUE(model().guide().onboarding().isPresented());
    EXPECT_NE(fixture.window->content(), &guide());
}

TEST_F(Guide, TheAccessCardPollsOnlyWhileShown) {
    clickPrimary();
    auto* card = qobject_cast<PermissionCard*>(guide().page());
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isPolling());
    EXPECT_FALSE(card->requestButton().isVisible()) << "the guide's own button asks";
    fixture.world.desktop.setTrusted(false);
    model().windowAccess().check();
    settle();
    EXPECT_EQ(card->status().text(), "Window access required");
    EXPECT_TRUE(card->steps().isVisible());
    EXPECT_EQ(guide().navigation().primary().text(), "Check window access")
        << "no settings tool in the test's desktop";
    clickPrimary();
    EXPECT_EQ(model().guide().onboarding().step(), OnboardingStep::access)
        << "asking does not advance";

    fixture.window->hide();
    EXPECT_FALSE(card->isPolling());
}

} // namespace
} // namespace wynfold::ui
