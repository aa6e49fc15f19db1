// The Settings page over the app model on a simulated desktop, offscreen: sections follow the
// model, the feedback form takes Help's place, the launch-at-login state lives while the page
// is shown, and the FAQ's buttons lead where their answers point.
#include "Support/NamedChild.h"
#include "Support/ShellWorld.h"
#include "TestSupport/Patience.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/LoginItems/LoginItemSettings.h"
#include "Wynfold/LoginItems/XdgAutostartService.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldUI/Analytics/UsageAnalyticsChoice.h"
#include "WynfoldUI/Kit/AlertDialog.h"
#include "WynfoldUI/Kit/AppearancePicker.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/OpenerHandOff.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/Switch.h"
#include "WynfoldUI/Settings/FAQ.h"
#include "WynfoldUI/Settings/FAQView.h"
#include "WynfoldUI/Settings/Feedback/FeedbackView.h"
#include "WynfoldUI/Settings/GeneralSection.h"
#include "WynfoldUI/Settings/HelpSection.h"
#include "WynfoldUI/Settings/RestoreSection.h"
#include "WynfoldUI/Settings/SettingsPage.h"
#include "WynfoldUI/Settings/Updates/AppUpdateView.h"
#include "WynfoldUI/Shell/MainView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace wynfold::ui {
namespace {

using testing::ShellWorld;

struct Settings : ::testing::Test {
    // Outlives the model that a test gives it to.
    std::optional<XdgAutostartService> autostart;
    ShellWorld fixture;

    WynfoldModel& model() { return *fixture.model; }
    SettingsPage& page() {
        return *static_cast<SettingsPage*>(fixture.window->mainView().pageWidget(Page::settings));
    }

    void openSettings() {
        fixture.start();
        model().navigation().setSelectedSection(AppSection::settings);
        fixture.window->showWindow(ShellActions::Activation::showOnly);
        fixture.window->flush();
        ShellWorld::settle();
    }

    // Whether the whole of `widget` shows in the page's column.
    bool inView(const QWidget& widget) {
        auto& scroll = page().scrollArea();
        const QRect place(widget.mapTo(scroll.viewport(), QPoint(0, 0)), widget.size());
        return widget.isVisible() && scroll.viewport()->rect().contains(place);
    }

    // Scrolls the open feedback form, or makes the window lower, until its buttons stand at the
    // foot of the page, with no room below them.
    void buttonsAtTheFoot() {
        auto& scroll = page().scrollArea();
        auto& bar = *scroll.verticalScrollBar();
        auto& copy = page().feedback().copy();
        bar.setValue(0);
        ShellWorld::settle();
        const int copyEnd = copy.mapTo(scroll.widget(), QPoint(0, copy.height())).y() + 4;
        ASSERT_GE(copyEnd, scroll.viewport()->height() / 2);
        auto* window = fixture.window.get();
        if (copyEnd > scroll.viewport()->height())
            bar.setValue(copyEnd - scroll.viewport()->height());
        else
            window->resize(window->width(),
                           window->height() - (scroll.viewport()->height() - copyEnd));
        ShellWorld::settle();
        ASSERT_TRUE(inView(copy));
    }
};

// The desktop's opener for a test: a script first on PATH that notes each target it is handed
// and ends well, at once or once the test releases it.
struct Opener {
    enum class Answer { atOnce, whenReleased };

    explicit Opener(std::filesystem::path folder, Answer answer = Answer::atOnce)
        : folder(std::move(folder)) {
        std::filesystem::create_directories(this->folder);
        const auto program = this->folder / OpenerHandOff::program;
        std::string script = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"${0%/*}/targets\"\n";
        if (answer == Answer::whenReleased)
            script += "while [ ! -e \"${0%/*}/released\" ]; do sleep 0.05; done\n";
        testing::writeFile(program, script);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        environment.set("PATH", this->folder.string() + ":/usr/bin:/bin");
    }
    // An opener still held ends with the test.
    ~Opener() { release(); }

    // The targets handed over so far, once there are at least `count`.
    std::vector<std::string> targets(std::size_t count = 0) const {
        std::vector<std::string> lines;
        (void)QTest::qWaitFor(
            [&] {
                lines.clear();
                std::istringstream text(testing::readFile(folder / "targets"));
                for (std::string line; std::getline(text, line);)
                    lines.push_back(line);
                return lines.size() >= count;
            },
            static_cast<int>(testing::patience.count()));
        return lines;
    }
    void release() const { testing::writeFile(folder / "released", ""); }

    std::filesystem::path folder;
    testing::ScopedEnvironment environment;
};

// The tint alone would tell a screen reader nothing: the shown section's button is selected,
// from the first showing of the first page made in the process (Qt keeps the interface it makes
// for a widget: this test comes first, before any page of another test made one), and pressing
// another one opens its section.
TEST_F(Settings, TheShownSectionsButtonIsSelectedForScreenReaders) {
    openSettings();
    const auto selectedButtons = [this] {
        std::vector<SettingsSection> selected;
        for (const auto section : allSettingsSections) {
            auto* button = QAccessible::queryAccessibleInterface(&page().sectionButton(section));
            EXPECT_TRUE(button->state().selectable);
            if (button->state().selected)
                selected.push_back(section);
        }
        return selected;
    };
    EXPECT_EQ(selectedButtons(), std::vector{SettingsSection::general});

    auto* help =
        QAccessible::queryAccessibleInterface(&page().sectionButton(SettingsSection::help));
    help->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ShellWorld::settle();
    EXPECT_EQ(model().navigation().settingsSection(), SettingsSection::help);
    EXPECT_EQ(selectedButtons(), std::vector{SettingsSection::help});
}

TEST_F(Settings, SectionsFollowTheModelAndFeedbackTakesHelpsPlace) {
    // Chosen while the page is hidden, shown when it appears.
    fixture.start();
    model().navigation().setSettingsSection(SettingsSection::restore);
    model().navigation().setSelectedSection(AppSection::settings);
    fixture.window->showWindow(ShellActions::Activation::showOnly);
    ShellWorld::settle();
    EXPECT_EQ(page().shownContent(), static_cast<QWidget*>(&page().restore()));
    EXPECT_TRUE(page().sectionButton(SettingsSection::restore).isSelected());
    EXPECT_FALSE(page().sectionButton(SettingsSection::general).isSelected());

    QTest::mouseClick(&page().sectionButton(SettingsSection::help), Qt::LeftButton);
    ShellWorld::settle();
    EXPECT_EQ(page().shownContent(), static_cast<QWidget*>(&page().help()));

    QTest::mouseClick(&page().help().sendFeedback(), Qt::LeftButton);
    ShellWorld::settle();
    EXPECT_EQ(page().shownContent(), static_cast<QWidget*>(&page().feedback()));
    EXPECT_TRUE(page().feedback().findChild<QWidget*>("diagnosticsBox")->isVisibleTo(&page()));

    // Other sections look as usual; Help keeps the form until it is closed.
    model().navigation().setSettingsSection(SettingsSection::general);
    ShellWorld::settle();
    EXPECT_EQ(page().shownContent(), static_cast<QWidget*>(&page().general()));
    model().navigation().setSettingsSection(SettingsSection::help);
    ShellWorld::settle();
    EXPECT_EQ(page().shownContent(), static_cast<QWidget*>(&page().feedback()));
}

TEST_F(Settings, AnotherSectionOpensAtItsTop) {
    openSettings();
    // A page lower than any section, below the window's own minimum.
    for (QWidget* part : {static_cast<QWidget*>(fixture.window.get()),
                          static_cast<QWidget*>(&fixture.window->mainView())})
        part->setMinimumHeight(0);
    fixture.window->resize(fixture.window->width(), 400);
    model().navigation().setSettingsSection(SettingsSection::help);
    ShellWorld::settle();
    auto& bar = *page().scrollArea().verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "Help is taller than the page";
    bar.setValue(bar.maximum());

    model().navigation().setSettingsSection(SettingsSection::general);
    ShellWorld::settle();
    ASSERT_GT(bar.maximum(), 0) << "General is taller than the page too";
    EXPECT_EQ(bar.value(), 0);

    model().navigation().setSettingsSection(SettingsSection::help);
    ShellWorld::settle();
    bar.setValue(bar.maximum());
    model().status().say("A change the page shows nothing of");
    ShellWorld::settle();
    EXPECT_EQ(bar.value(), bar.maximum()) << "the same section keeps its place";
}

TEST_F(Settings, TheGeneralCardsStandInTheirOrder) {
    openSettings();
    auto& general = page().general();
    const auto top = [&general](const QWidget* part) {
        return part ? part->mapTo(&general, QPoint(0, 0)).y() : -1;
    };
    const int tops[] = {top(general.findChild<Switch*>(QStringLiteral("loginSwitch"))),
                        top(general.findChild<AppearancePicker*>()),
                        top(general.findChild<UsageAnalyticsChoice*>()),
                        top(general.findChild<AppUpdateView*>())};
    // Launch at login, appearance, usage analytics, software updates.
    EXPECT_GE(tops[0], 0);
    for (std::size_t index = 1; index < std::size(tops); ++index)
        EXPECT_LT(tops[index - 1], tops[index]) << "card " << index;
}

TEST_F(Settings, ThePreviewButtonStartsAndStopsThePreview) {
    openSettings();
    model().navigation().setSettingsSection(SettingsSection::restore);
    ShellWorld::settle();
    auto& preview = *page().restore().findChild<Button*>("previewAnimation");
    EXPECT_EQ(preview.text(), "Preview animation");

    QTest::mouseClick(&preview, Qt::LeftButton);
    ShellWorld::settle();
    EXPECT_TRUE(model().restoreOverlay().isPreviewing());
    EXPECT_EQ(preview.text(), "Stop preview");

    QTest::mouseClick(&preview, Qt::LeftButton);
    ShellWorld::settle();
    EXPECT_FALSE(model().restoreOverlay().isPreviewing());
    EXPECT_EQ(preview.text(), "Preview animation");
}

TEST_F(Settings, EditingTheDraftClearsTheNotice) {
    openSettings();
    model().feedback().show();
    ShellWorld::settle();
    model().feedback().copyFeedbackEmail([](const std::string&) { return true; });
    ShellWorld::settle();
    EXPECT_TRUE(page().feedback().notice().isVisibleTo(&page()));

    page().feedback().message().setPlainText(QStringLiteral("Tabs, please."));
    ShellWorld::settle();
    EXPECT_EQ(model().feedback().feedbackDraft().message, "Tabs, please.");
    EXPECT_EQ(model().feedback().feedbackNotice(), std::nullopt);
    EXPECT_FALSE(page().feedback().notice().isVisibleTo(&page()));
}

// The buttons at the foot of the page, as at the default window size: the notice a click puts
// under them is scrolled into view, also when it reads as it did and the user scrolled away.
TEST_F(Settings, TheNoticeOfCopyingTheEmailIsScrolledIntoView) {
    openSettings();
    model().feedback().show();
    ShellWorld::settle();
    auto& form = page().feedback();

    buttonsAtTheFoot();
    ASSERT_FALSE(form.notice().isVisible());
    QTest::mouseClick(&form.copy(), Qt::LeftButton);
    ShellWorld::settle();
    EXPECT_TRUE(inView(form.notice()));
    EXPECT_TRUE(inView(form.copy()));
    EXPECT_TRUE(inView(form.title()));

    buttonsAtTheFoot();
    ASSERT_FALSE(inView(form.notice()));
    QTest::mouseClick(&form.copy(), Qt::LeftButton);
    ShellWorld::settle();
    EXPECT_TRUE(inView(form.notice()));
    EXPECT_TRUE(inView(form.title()));
}

// The mail app answers a while after the click, when the page has synced for other changes of
// the model: only its answer is said, and brought into view when it comes.
TEST_F(Settings, TheMailAppsAnswerIsScrolledIntoViewWhenItComes) {
    Opener opener(fixture.folder / "bin", Opener::Answer::whenReleased);
    openSettings();
    model().feedback().show();
    ShellWorld::settle();
    auto& form = page().feedback();
    buttonsAtTheFoot();
    ASSERT_FALSE(form.notice().isVisible());

    QTest::mouseClick(testing::namedChild<Button>(form, "openDraft"), Qt::LeftButton);
    ASSERT_EQ(opener.targets(1).size(), 1u);
    model().status().say("A change the page shows nothing of");
    ShellWorld::settle();
    EXPECT_FALSE(form.notice().isVisible()) << "nothing is said before the mail app answers";

    opener.release();
    (void)QTest::qWaitFor([&] { return form.notice().isVisible(); },
                          static_cast<int>(testing::patience.count()));
    ShellWorld::settle();
    EXPECT_EQ(form.notice().text(), "Email draft opened. Review and send it in your email app.");
    EXPECT_TRUE(inView(form.notice()));
    EXPECT_TRUE(inView(form.title()));
}

// The form as a restore's "Report this problem" opens it, in a build without a support address
// (two lines of recipient and of notice), at the window's first size: the notice under "Copy
// email" comes into view and the heading stays whole above it.
TEST_F(Settings, CopyingTheEmailKeepsTheHeadingWhole) {
    fixture.build.supportAddress.clear();
    openSettings();
    model().feedback().show(RestoreResult{.total = 5, .restored = 3, .skipped = 1, .failed = 1});
    auto draft = model().feedback().feedbackDraft();
    draft.message = "The editor window went to the wrong screen after docking.";
    draft.includeDiagnostics = true;
    model().feedback().edit(draft);
    ShellWorld::settle();
    auto& form = page().feedback();
    ASSERT_TRUE(inView(form.copy()));

    QTest::mouseClick(&form.copy(), Qt::LeftButton);
    ShellWorld::settle();
    EXPECT_TRUE(inView(form.notice()));
    EXPECT_TRUE(inView(form.title()));
}

TEST_F(Settings, ABuildWithoutASupportAddressSaysSoAndOffersCopyingTheMailOnly) {
    fixture.build.supportAddress.clear();
    openSettings();
    model().feedback().show();
    ShellWorld::settle();
    auto& form = page().feedback();
    EXPECT_FALSE(testing::namedChild<Button>(form, "openDraft")->isVisibleTo(&page()));
    EXPECT_TRUE(form.copy().isVisibleTo(&page()));
    EXPECT_EQ(testing::namedChild<PlainLabel>(form, "recipient")->text(),
              "This copy of Wynfold has no feedback address. Copy the email to paste your "
              "message, and any details you include, into a report to whoever provides your "
              "copy, such as your distribution’s bug tracker.");
    EXPECT_EQ(testing::namedChild<PlainLabel>(form, "screenshotNote")->text(),
              "Attach screenshots to the report you paste it into.");

    QTest::mouseClick(&form.copy(), Qt::LeftButton);
    ShellWorld::settle();
    EXPECT_EQ(form.notice().text(),
              "Email copied, without a recipient: this copy of Wynfold has no feedback address. "
              "Paste it into a report to whoever provides your copy.");
}

TEST_F(Settings, ABuildWithASupportAddressNamesIt) {
    openSettings();
    model().feedback().show();
    ShellWorld::settle();
    auto& form = page().feedback();
    EXPECT_TRUE(testing::namedChild<Button>(form, "openDraft")->isVisibleTo(&page()));
    EXPECT_EQ(testing::namedChild<PlainLabel>(form, "recipient")->text(),
              "To: " + QString::fromStdString(fixture.build.supportAddress));
    EXPECT_EQ(testing::namedChild<PlainLabel>(form, "screenshotNote")->text(),
              "Attach screenshots in your email app.");
}

TEST_F(Settings, TheLoginStateLivesWhileThePageIsShown) {
    openSettings();
    ASSERT_NE(page().loginItem(), nullptr);
    auto* loginSwitch = testing::namedChild<Switch>(page().general(), "loginSwitch");
    EXPECT_FALSE(loginSwitch->isChecked());

    QTest::mouseClick(loginSwitch, Qt::LeftButton);
    ShellWorld::settle();
    EXPECT_EQ(model().loginItems().status(), LoginItemStatus::enabled);
    EXPECT_TRUE(loginSwitch->isChecked());

    model().navigation().setSelectedSection(AppSection::home);
    ShellWorld::settle();
    EXPECT_EQ(page().loginItem(), nullptr);
    model().navigation().setSelectedSection(AppSection::settings);
    ShellWorld::settle();
    ASSERT_NE(page().loginItem(), nullptr);
    EXPECT_EQ(page().loginItem()->status(), LoginItemStatus::enabled);

    // The simulated desktop keeps launch at login in memory, in no folder.
    auto* startupButton = testing::namedChild<Button>(page().general(), "startupButton");
    ASSERT_TRUE(startupButton->isVisibleTo(&page().general()));
    QTest::mouseClick(startupButton, Qt::LeftButton);
    auto* alert = fixture.window->findChild<AlertDialog*>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->messageLabel().text(), "The simulated desktop changes nothing of your login, "
                                            "so it has no autostart folder.");
}

// Before launch at login was ever turned on, in a config home that has no autostart folder yet:
// the button is there, and the folder is made, private to the user, then handed to the file
// manager. A folder that cannot be made is said as one that did not open, and nothing is opened.
TEST_F(Settings, TheAutostartFolderIsAlwaysOfferedAndMadeWhenMissing) {
    const auto configHome = fixture.folder / "config";
    const auto autostartFolder = configHome / "autostart";
    autostart.emplace(autostartFolder,
                      [] { return std::optional<std::filesystem::path>("/usr/bin/wynfold"); });
    fixture.loginItems = &*autostart;
    const Opener opener(fixture.folder / "bin");
    openSettings();
    auto& general = page().general();
    auto* startupButton = testing::namedChild<Button>(general, "startupButton");
    ASSERT_EQ(page().loginItem()->status(), LoginItemStatus::notRegistered);
    EXPECT_TRUE(startupButton->isVisibleTo(&general));
    EXPECT_TRUE(startupButton->isEnabled());
    EXPECT_EQ(startupButton->title(), "Open autostart folder…");

    QTest::mouseClick(startupButton, Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::is_directory(autostartFolder));
    EXPECT_EQ(std::filesystem::status(autostartFolder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    const auto folderURL = QUrl::fromLocalFile(QString::fromStdString(autostartFolder.string()))
                               .toString(QUrl::FullyEncoded)
                               .toStdString();
    EXPECT_EQ(opener.targets(1), std::vector{folderURL});
    ShellWorld::settle();
    EXPECT_FALSE(fixture.window->findChild<AlertDialog*>()) << "the file manager took it";

    std::filesystem::remove(autostartFolder);
    testing::writeFile(autostartFolder, "");
    QTest::mouseClick(startupButton, Qt::LeftButton);
    auto* alert = fixture.window->findChild<AlertDialog*>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(testing::namedChild<PlainLabel>(*alert, "titleLabel")->text(),
              "The autostart folder did not open");
    EXPECT_EQ(alert->messageLabel().text().toStdString(),
              autostartFolder.string() + " is not a folder. Open " + autostartFolder.string() +
                  " in your file manager.");
    EXPECT_EQ(opener.targets(), std::vector{folderURL}) << "nothing more was handed over";
}

TEST_F(Settings, ABuildThatSendsNothingAsksForNoAnalyticsConsent) {
    // The test build has no ingest address.
    ASSERT_FALSE(AnalyticsBuild::current().sendsEvents());
    openSettings();
    auto* choice = page().general().findChild<UsageAnalyticsChoice*>();
    ASSERT_NE(choice, nullptr);
    for (const auto* control : choice->findChildren<Switch*>())
        EXPECT_FALSE(control->isVisibleTo(&page())) << "no consent to what is never sent";
    const auto labels = choice->findChildren<PlainLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [this](const PlainLabel* label) {
        return label->isVisibleTo(&page()) &&
               label->text() == UsageAnalyticsChoice::sendsNothingSentence;
    }));
}

TEST_F(Settings, TheFAQKeepsOneQuestionOpenAndItsButtonsLead) {
    openSettings();
    model().navigation().setSettingsSection(SettingsSection::help);
    ShellWorld::settle();
    auto& faq = page().help().faq();
    faq.question("saved-content").setExpanded(true);
    faq.question("updates").setExpanded(true);
    EXPECT_FALSE(faq.question("saved-content").isExpanded());
    EXPECT_EQ(faq.expandedQuestion(), "updates");
    faq.question("updates").setExpanded(false);
    EXPECT_EQ(faq.expandedQuestion(), std::nullopt);

    openFAQAction(model(), FAQAction::restore);
    EXPECT_EQ(model().navigation().settingsSection(), SettingsSection::restore);
    model().guide().openWindowAccessHelp();
    openFAQAction(model(), FAQAction::permissions);
    EXPECT_EQ(model().navigation().settingsSection(), SettingsSection::permissions);
    openFAQAction(model(), FAQAction::updates);
    EXPECT_EQ(model().navigation().settingsSection(), SettingsSection::permissions);
    model().guide().closeWindowAccessHelp();
    openFAQAction(model(), FAQAction::activity);
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::activity);
    EXPECT_EQ(model().navigation().settingsSection(), SettingsSection::permissions);
    openFAQAction(model(), FAQAction::updates);
    EXPECT_EQ(model().navigation().settingsSection(), SettingsSection::general);
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::settings);
}

} // namespace
} // namespace wynfold::ui
