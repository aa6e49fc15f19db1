// The review dialog over a real restore on the simulated desktop: a setup whose saved screen is
// gone and whose saved editor window has two live candidates opens the dialog; the user's screen
// and window choices finish the restore, "Check again" keeps them, and Cancel, Escape and the
// window's close button stop the restore with a result. Windows finished without a choice are
// left out by the user's selection, "Choose a profile…" takes back a profile choice, and a screen
// reader names each picker for its row.
#include "Review/ReviewRequestBuilder.h"
#include "Support/NamedChild.h"
#include "Support/ShellWorld.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Review/RestoreReviewDialog.h"
#include "WynfoldUI/Review/ReviewPicker.h"
#include "WynfoldUI/Review/ScreenIdentification.h"
#include "WynfoldUI/Review/ScreenLabelWindow.h"
#include "WynfoldUI/Review/WindowChoiceRow.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::ModelWorld;
using testing::ShellWorld;

struct ReviewDialog : ::testing::Test {
    ShellWorld fixture;
    SavedSetup work;
    std::uint32_t alpha = 0;
    std::uint32_t beta = 0;

    // "Work" holds the editor's "Doc" on the screen "Studio". Then the Studio is unplugged and
    // two screens named "Desk" come instead, and two editor windows titled "Doc" stand where the
    // saved one was: the restore cannot tell the screen nor the window.
    ReviewDialog() {
        auto& desktop = fixture.world.desktop;
        const auto studio = fixture.world.screen("Studio", Rect::make(1440, 0, 1920, 1080), 1);
        const auto deskA = fixture.world.screen("Desk", Rect::make(1440, 0, 1920, 1080), 1);
        const auto deskB = fixture.world.screen("Desk", Rect::make(3360, 0, 1920, 1080), 1);
        desktop.disconnectDisplay(deskA);
        desktop.disconnectDisplay(deskB);
        const auto doc =
            fixture.open(ModelWorld::editorID, "Doc", 1, Rect::make(1600, 100, 800, 600), 1);
        fixture.start();
        work = model().library().saveSetup("Work").value();
        desktop.closeWindow(doc);
        alpha = fixture.open(ModelWorld::editorID, "Doc");
        beta = fixture.open(ModelWorld::editorID, "Doc", 1, Rect::make(200, 150, 700, 500));
        desktop.disconnectDisplay(studio);
        desktop.connectDisplay(deskA);
        desktop.connectDisplay(deskB);
        fixture.world.clock.advance(platform::seconds(1));
        model().refresh(OnboardingPreview::keep);
        window().showWindow(ShellActions::Activation::showOnly);
        settle();
    }

    WynfoldModel& model() { return *fixture.model; }
    MainWindow& window() { return *fixture.window; }
    void settle() {
        window().flush();
        ShellWorld::settle();
    }

    // Starts the restore and waits for the dialog. Automatic matching would give the one saved
    // editor window either "Doc" (all its windows go to one Desktop), so the restore is asked
    // to review every window, which offers both.
    RestoreReviewDialog* startRestore() {
        model().restorer().restoreSetup(work, ReviewOptions::everyWindow, RestoreOrigin::user);
        fixture.world.clock.runUntil(
            [&] { return model().restoreState().restoreReview() != nullptr; },
            platform::seconds(60));
        settle();
        return dynamic_cast<RestoreReviewDialog*>(window().openSheet());
    }
    void runUntilDone() {
        fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                     platform::seconds(120));
        settle();
    }
    static void pick(ReviewPicker& picker, const std::string& value) {
        const auto& options = picker.options();
        const auto found = std::ranges::find(options, value, &PickerOption::value);
        ASSERT_NE(found, options.end()) << value;
        picker.setCurrentIndex(static_cast<int>(found - options.begin()));
        Q_EMIT picker.activated(picker.currentIndex());
    }
    // The connected screen the pickers name `title`.
    static std::string screenValue(const ReviewPicker& picker, const std::string& title) {
        const auto& options = picker.options();
        const auto found = std::ranges::find(options, title, &PickerOption::title);
        return found == options.end() ? std::string() : found->value;
    }
};

TEST_F(ReviewDialog, TheUsersScreenAndWindowFinishTheRestore) {
    auto* dialog = startRestore();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    ASSERT_EQ(dialog->screenPickers().size(), 1u);
    ASSERT_EQ(dialog->windowRows().size(), 1u);
    EXPECT_EQ(dialog->plan().title, "Restore Work");
    auto* primary = testing::namedChild<Button>(*dialog, "primaryButton");
    EXPECT_FALSE(primary->isEnabled()) << "the Studio has no screen yet";
    auto& row = *dialog->windowRows().front();
    EXPECT_EQ(row.picker().options().size(), 4u) << "choose, leave out, Alpha and Beta";

    // Each picker's first entry is its "Choose…", shown while no choice is made.
    auto& screens = *dialog->screenPickers().front();
    EXPECT_EQ(screens.currentIndex(), 0) << "no screen chosen yet";
    EXPECT_EQ(screens.itemText(0).toStdString(), "Choose a screen…");
    EXPECT_EQ(row.picker().itemText(0).toStdString(), "Choose a window…");
    const auto deskB = screenValue(screens, "Desk · Screen 3");
    ASSERT_FALSE(deskB.empty()) << "two screens named Desk are told apart by position";
    pick(screens, deskB);
    pick(row.picker(), std::to_string(beta));
    EXPECT_TRUE(primary->isEnabled());
    // Choosing "Choose a screen…" or "Choose a window…" again takes that choice back.
    pick(screens, "__unselected__");
    EXPECT_TRUE(dialog->choices().screens.empty());
    EXPECT_FALSE(primary->isEnabled());
    pick(row.picker(), "choose");
    EXPECT_TRUE(dialog->choices().windows.empty());
    EXPECT_EQ(primary->text(), "Finish restore");
    pick(screens, deskB);
    pick(row.picker(), std::to_string(beta));
    EXPECT_TRUE(primary->isEnabled());
    EXPECT_EQ(primary->text(), "Restore 1 window");
    QTest::keyClick(dialog, Qt::Key_Return);
    runUntilDone();

    EXPECT_EQ(window().openSheet(), nullptr);
    ASSERT_TRUE(model().restoreState().restoreResult());
    EXPECT_FALSE(model().restoreState().restoreResult()->cancelled);
    EXPECT_EQ(model().restoreState().restoreResult()->restored, 1);
    EXPECT_GE(fixture.world.desktop.window(beta)->frame.minX(), 3360)
        << "the chosen window went to the chosen screen";
    EXPECT_LT(fixture.world.desktop.window(alpha)->frame.minX(), 1440);
}

// "Notes" and "Draft" of the editor, saved on Desktops 1 and 2, are closed, and two windows of
// other titles open: the review cannot tell which stands for which and proposes none. The user
// finishes without choosing.
TEST(ReviewDialogAnswer, WindowsLeftWithoutAChoiceAreLeftOutByTheUsersSelection) {
    ShellWorld fixture;
    auto& desktop = fixture.world.desktop;
    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    const auto draft = fixture.open(ModelWorld::editorID, "Draft", 2);
    fixture.start();
    auto& model = *fixture.model;
    const auto work = model.library().saveSetup("Work").value();
    desktop.closeWindow(notes);
    desktop.closeWindow(draft);
    fixture.open(ModelWorld::editorID, "Alpha", 1);
    fixture.open(ModelWorld::editorID, "Beta", 1, Rect::make(200, 150, 700, 500));
    model.refresh(OnboardingPreview::keep);
    fixture.window->showWindow(ShellActions::Activation::showOnly);

    model.restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    fixture.world.clock.runUntil([&] { return model.restoreState().restoreReview() != nullptr; },
                                 platform::seconds(60));
    fixture.window->flush();
    ShellWorld::settle();
    auto* dialog = dynamic_cast<RestoreReviewDialog*>(fixture.window->openSheet());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->choices().windows.empty());
    auto* primary = testing::namedChild<Button>(*dialog, "primaryButton");
    ASSERT_TRUE(primary->isEnabled());
    EXPECT_EQ(primary->text(), "Finish restore");
    primary->click();
    fixture.world.clock.runUntil([&] { return !model.status().isBusy(); }, platform::seconds(120));

    ASSERT_TRUE(model.restoreState().restoreResult());
    const auto& result = *model.restoreState().restoreResult();
    EXPECT_EQ(result.skippedByChoice, 2);
    ASSERT_EQ(result.windows.size(), 2u);
    for (const auto& line : result.windows) {
        EXPECT_EQ(line.category, RestoreResultCategory::leftOut);
        EXPECT_EQ(line.reason, "Left out of this restore by your selection.");
    }
}

// A saved browser window whose profile is unknown: the profile picker offers "Choose a
// profile…" first, and choosing it again takes back a profile picked by mistake.
TEST_F(ReviewDialog, ChooseAProfileTakesBackTheProfileChoice) {
    auto asked = testing::request({testing::saved(7, testing::chromeID, "Chromium"),
                                   testing::saved(8, testing::editorID, "Editor")});
    asked.setup.screens = std::vector<SavedScreen>{{"A", "Left"}};
    asked.screens = model().picture().connectedScreens();
    asked.initial.screens = {{"A", asked.screens.front().id}};
    asked.availableProfiles = {testing::personal, testing::work};
    model().restoreState().openReview(std::make_shared<RestoreReviewSession>(asked));
    settle();
    auto* dialog = dynamic_cast<RestoreReviewDialog*>(window().openSheet());
    ASSERT_NE(dialog, nullptr);
    ReviewPicker* profiles = nullptr;
    for (auto* picker : dialog->findChildren<ReviewPicker*>())
        if (picker->accessibleName().endsWith(QStringLiteral("profile")))
            profiles = picker;
    ASSERT_NE(profiles, nullptr);
    ASSERT_FALSE(profiles->options().empty());
    EXPECT_EQ(profiles->options().front(), (PickerOption{"", "Choose a profile…"}));
    EXPECT_EQ(profiles->currentIndex(), 0) << "shown as the choice while none is made";
    auto* primary = testing::namedChild<Button>(*dialog, "primaryButton");
    const auto withoutProfile = primary->text();

    pick(*profiles, testing::work.directory);
    EXPECT_EQ(dialog->choices().profiles.at(7), testing::work);
    EXPECT_EQ(primary->text(), "Restore with profiles");

    pick(*profiles, "");
    EXPECT_TRUE(dialog->choices().profiles.empty());
    EXPECT_EQ(profiles->currentIndex(), 0);
    EXPECT_EQ(primary->text(), withoutProfile);
    model().restoreState().closeReview();
    settle();
}

// The name a screen reader speaks for `picker`: on Linux a combo box is named by the label it is
// labelled by, and its own name is its current entry.
std::string spokenName(ReviewPicker& picker) {
    auto* accessible = QAccessible::queryAccessibleInterface(&picker);
    const auto labels = accessible->relations(QAccessible::Label);
    return (labels.empty() ? accessible : labels.front().first)
        ->text(QAccessible::Name)
        .toStdString();
}

// Two saved screens and two saved windows of one app, every picker showing a choice: not one is
// named by its entry (on two screens named alike, "Studio" twice over), each by what it chooses
// for, the saved place telling the two windows apart.
TEST_F(ReviewDialog, EachPickerIsNamedForTheSavedScreenOrWindowOfItsRow) {
    auto asked = testing::request({testing::saved(7, testing::editorID, "Editor", "A"),
                                   testing::saved(8, testing::editorID, "Editor", "B")},
                                  {testing::live(21, testing::editorID, "Doc"),
                                   testing::live(22, testing::editorID, "Notes")});
    asked.setup.screens = std::vector<SavedScreen>{{"A", "Left"}, {"B", "Studio & Desk"}};
    asked.initial = {.screens = {{"A", "X"}, {"B", "Y"}}, .windows = {{7, 21}, {8, 22}}};
    asked.reviewAllWindows = true;
    model().restoreState().openReview(std::make_shared<RestoreReviewSession>(asked));
    settle();
    auto* dialog = dynamic_cast<RestoreReviewDialog*>(window().openSheet());
    ASSERT_NE(dialog, nullptr);

    std::vector<std::string> screens;
    for (auto* picker : dialog->screenPickers()) {
        ASSERT_GE(picker->currentIndex(), 0);
        screens.push_back(spokenName(*picker));
    }
    EXPECT_THAT(screens,
                ::testing::UnorderedElementsAre("Restore Left on", "Restore Studio & Desk on"));
    using Named = std::pair<std::string, std::string>; // the name and the description
    std::vector<Named> windows;
    for (auto* row : dialog->windowRows()) {
        ASSERT_GE(row->picker().currentIndex(), 0);
        windows.emplace_back(spokenName(row->picker()),
                             QAccessible::queryAccessibleInterface(&row->picker())
                                 ->text(QAccessible::Description)
                                 .toStdString());
    }
    EXPECT_THAT(windows, ::testing::UnorderedElementsAre(
                             Named{"Window for Editor", "Saved 7 · Left · Desktop 2"},
                             Named{"Window for Editor", "Saved 8 · Studio & Desk · Desktop 2"}));
    model().restoreState().closeReview();
    settle();
}

TEST_F(ReviewDialog, CheckAgainRunsAnotherPassAndKeepsTheChoices) {
    auto* dialog = startRestore();
    ASSERT_NE(dialog, nullptr);
    auto* checkAgain = testing::namedChild<Button>(*dialog, "checkAgainButton");
    auto* primary = testing::namedChild<Button>(*dialog, "primaryButton");
    auto* cancel = testing::namedChild<Button>(*dialog, "cancelButton");
    const auto first = model().restoreState().restoreReview();
    // The window is chosen; the screen is left open, so the restore must ask again.
    pick(dialog->windowRows().front()->picker(), std::to_string(alpha));
    checkAgain->click();
    settle();
    EXPECT_TRUE(first->isChecking());
    EXPECT_FALSE(checkAgain->isEnabled());
    EXPECT_EQ(checkAgain->text(), "Checking windows…");
    EXPECT_TRUE(checkAgain->isBusy()) << "its progress indicator turns in front of the text";
    EXPECT_FALSE(primary->isEnabled());

    fixture.world.clock.runUntil(
        [&] {
            return model().restoreState().restoreReview() &&
                   model().restoreState().restoreReview() != first;
        },
        platform::seconds(60));
    settle();

    ASSERT_EQ(window().openSheet(), dialog) << "the same dialog shows the new request";
    EXPECT_EQ(dialog->choices().windows.at(work.assignments.front().id), alpha)
        << "the window choice is kept";
    EXPECT_TRUE(dialog->choices().screens.empty());
    EXPECT_TRUE(checkAgain->isEnabled());
    EXPECT_EQ(checkAgain->text(), "Check again");
    EXPECT_FALSE(checkAgain->isBusy());
    EXPECT_FALSE(primary->isEnabled()) << "the screen still has no target";
    cancel->click();
    runUntilDone();
    EXPECT_FALSE(model().restoreState().restoreReview());
    ASSERT_TRUE(model().restoreState().restoreResult());
    EXPECT_TRUE(model().restoreState().restoreResult()->cancelled);
}

TEST_F(ReviewDialog, EscapeAndTheCloseButtonStopTheRestore) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close button");
        auto* dialog = startRestore();
        ASSERT_NE(dialog, nullptr);
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        runUntilDone();
        EXPECT_EQ(window().openSheet(), nullptr);
        ASSERT_TRUE(model().restoreState().restoreResult());
        EXPECT_TRUE(model().restoreState().restoreResult()->cancelled);
    }
}

TEST_F(ReviewDialog, ScreenLabelsLastThreeSecondsAndCloseWithTheDialog) {
    auto* dialog = startRestore();
    ASSERT_NE(dialog, nullptr);
    auto& labels = *testing::namedChild<ScreenIdentification>(*dialog, "screenIdentification");
    auto* cancel = testing::namedChild<Button>(*dialog, "cancelButton");
    labels.identifyScreens();
    // The offscreen screen is not the simulated one: no display id matches, so no label.
    EXPECT_TRUE(labels.labels().empty());

    // Give the built-in display the offscreen screen's frame.
    const auto geometry = QGuiApplication::primaryScreen()->geometry();
    auto& desktop = fixture.world.desktop;
    desktop.display(desktop.displays().front().screenNumber)->frame =
        Rect::make(geometry.x(), geometry.y(), geometry.width(), geometry.height());
    labels.identifyScreens();
    ASSERT_EQ(labels.labels().size(), 1u);
    auto* label = labels.labels().front();
    EXPECT_EQ(label->size(), ScreenLabelWindow::labelSize);
    EXPECT_TRUE(label->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_EQ(label->geometry().center(), geometry.center());

    fixture.world.clock.advance(platform::seconds(2));
    labels.identifyScreens(); // pressed again: one fresh set for its own 3 seconds
    ASSERT_EQ(labels.labels().size(), 1u);
    fixture.world.clock.advance(platform::seconds(2));
    EXPECT_EQ(labels.labels().size(), 1u);
    fixture.world.clock.advance(platform::seconds(1));
    EXPECT_TRUE(labels.labels().empty());

    labels.identifyScreens();
    cancel->click();
    EXPECT_TRUE(labels.labels().empty()) << "closing the dialog removes them";
    runUntilDone();
}

} // namespace
} // namespace wynfold::ui
