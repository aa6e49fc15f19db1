// The result views over the app model on a simulated desktop, offscreen: the banner's links open
// the details filtered to their category, the details page's filter, back button and report
// button, the footer's links (kept when Home finds the layout changed), the links alone in the
// banner and the footer with the Desktops on the details page, and an app card's folding list.
#include "Results/ResultLine.h"
#include "Support/NamedChild.h"
#include "Support/ShellWorld.h"
#include "WynfoldCore/Feedback/FeedbackKind.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Parts/RestoreResultBanner.h"
#include "WynfoldUI/Parts/RestoreResultLinks.h"
#include "WynfoldUI/Results/RestoreAppResultCard.h"
#include "WynfoldUI/Results/RestoreDetailsPage.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/Sidebar.h"
#include "WynfoldUI/Shell/StatusFooter.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::ShellWorld;

using testing::line;

// Two windows of the editor left out, the terminal's restored, and one Desktop created.
RestoreResult leftOutResult() {
    using Category = RestoreResultCategory;
    // The counts agree with the window lines: 1 restored + 2 skipped = 3 in total, and the 2 left
    // out by choice are part of the skipped ones. The editor's lines stand on either side of the
    // terminal's, so a card per app has to gather them.
    return {.name = "Work",
            .total = 3,
            .restored = 1,
            .skipped = 2,
            .skippedByChoice = 2,
            .createdDesktops = 1,
            .windows = {line(1, "org.example.Editor", "Editor", Category::leftOut),
                        line(2, "org.example.Terminal", "Terminal", Category::restored),
                        line(3, "org.example.Editor", "Editor", Category::leftOut)}};
}

// Each test gets its own simulated desktop, model and shown window. Results arrive in one of three
// ways: published to the restore state, handed to the navigation as a details request, or made by
// a real restore in restoreMovedNotes().
struct Results : ::testing::Test {
    ShellWorld fixture;

    void SetUp() override {
        fixture.start();
        // Qt reports a child as visible only while its window is shown, so the isVisible() checks
        // in the tests depend on this call.
        fixture.window->showWindow(ShellActions::Activation::showOnly);
        fixture.window->flush();
        ShellWorld::settle();
    }

    WynfoldModel& model() { return *fixture.model; }
    MainView& mainView() { return fixture.window->mainView(); }
    // Searches below the Home page only. The result is dereferenced unchecked, so the page must
    // hold a banner even while that banner is hidden.
    RestoreResultBanner& banner() {
        return *mainView().pageWidget(Page::home)->findChild<RestoreResultBanner*>();
    }
    // Settles first, so that a page requested just before is in place. The view may be null, which
    // callers assert against, and a new request replaces it: call this again after navigating
    // instead of keeping the pointer.
    RestoreDetailsView* details() {
        ShellWorld::settle();
        return static_cast<RestoreDetailsPage*>(mainView().pageWidget(Page::restoreDetails))
            ->view();
    }
    // Notes saved in "Work", moved to another Desktop and restored; its window number.
    std::uint32_t restoreMovedNotes() {
        // The window is saved on Desktop 1 and only then put on another one. With the move made
        // before saveSetup() the saved place would equal the current one, and the restore would
        // have nothing to move.
        const auto notes = fixture.open(ShellWorld::editorID, "Notes", 1);
        model().refresh(OnboardingPreview::keep);
        const auto work = model().library().saveSetup("Work").value();
        fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, 2)};
        model().restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
        // The restore advances with the simulated clock, so it has to be run until the model is
        // idle, for at most 60 simulated seconds. EXPECT is used because ASSERT cannot return from
        // a function that has a value.
        EXPECT_TRUE(fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                                 platform::seconds(60)));
        ShellWorld::settle();
        return notes;
    }
    // The null check ends only this helper, and the calling test goes on after the recorded
    // failure. Settling after the click lets the navigation it started finish before the caller
    // looks at the pages.
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
        ShellWorld::settle();
    }
};

// Publishes a one-letter name and then a long one to the same banner: a title that kept the width
// of the first would cut the second. The Home and the setups page are both measured.
TEST_F(Results, TheBannersTitleTakesTheWidthOfEachNewTitle) {
    for (const auto page : {AppSection::home, AppSection::setups}) {
        model().navigation().setSelectedSection(page);
        auto first = leftOutResult();
        first.name = "A";
        model().restoreState().publish(first);
        ShellWorld::settle();
        auto second = leftOutResult();
        second.name = "Studio with a much longer name";
        // A restore in between hides the banner, as a real one does.
        model().restoreState().dismissResult();
        ShellWorld::settle();
        model().restoreState().publish(second);
        ShellWorld::settle();
        for (auto* shown : mainView().findChildren<RestoreResultBanner*>()) {
            // Banners on pages that are not shown report themselves as hidden and are not
            // measured.
            if (!shown->isVisible())
                continue;
            const auto& title = shown->title();
            // The size hint is in whole pixels, so it can pass while the glyphs need a fraction
            // more. The check after it compares the unrounded advance.
            EXPECT_GE(title.width(), title.sizeHint().width())
                << sectionTitle(page) << ": never cut";
            // Room for the glyphs' whole advance, fractions included, beside the chevron: a
            // rounded-down advance elides a title that fits.
            constexpr int chevronRoom = 14;
            EXPECT_GE(title.width() - chevronRoom,
                      QFontMetricsF(title.font()).horizontalAdvance(title.text()))
                << sectionTitle(page) << ": drawn whole";
        }
    }
}

TEST_F(Results, TheBannersLinksOpenTheDetailsFilteredToTheirCategory) {
    EXPECT_FALSE(banner().isVisible()) << "no result yet";
    model().restoreState().publish(leftOutResult());
    ShellWorld::settle();
    ASSERT_TRUE(banner().isVisible());
    // One link for the restored window and one for the two left out. The created Desktop adds
    // none.
    EXPECT_EQ(banner().links().links().size(), 2u);

    click(banner().links().link(RestoreResultCategory::leftOut));
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::activity);
    ASSERT_TRUE(details());
    EXPECT_EQ(mainView().currentPage(), Page::restoreDetails);
    EXPECT_EQ(details()->filter().currentText(), "Left out (2)");
    // Both windows left out belong to the editor, so they share one card, and the terminal has
    // none.
    ASSERT_EQ(details()->cards().size(), 1u);
    EXPECT_EQ(details()->cards()[0]->plan().count, "2 windows");
    EXPECT_EQ(details()->desktopSection(), nullptr) << "hidden while filtered";

    // Entry 0 is "All windows". The terminal's card and the Desktop section come back without a
    // new request.
    details()->filter().setCurrentIndex(0);
    ShellWorld::settle();
    EXPECT_EQ(details()->cards().size(), 2u);
    EXPECT_NE(details()->desktopSection(), nullptr);

    // The result stays published while the details close, so the banner can open them again below.
    model().navigation().setSelectedSection(AppSection::home);
    ShellWorld::settle();
    const auto first = model().navigation().restoreDetails();
    EXPECT_FALSE(first) << "leaving the Activity page closes the details";
    // The title opens the details without a category. The "Left out" filter of the first visit
    // must not return.
    click(&banner().title());
    ASSERT_TRUE(details());
    EXPECT_EQ(details()->category(), std::nullopt);
    EXPECT_EQ(details()->filter().currentText(), "All windows");
}

TEST_F(Results, ANewRequestBuildsAFreshPageAndBackReturnsToTheActivityList) {
    model().navigation().showRestoreDetails(leftOutResult(), RestoreResultCategory::restored);
    auto* view = details();
    ASSERT_TRUE(view);
    // Changes the filter on the page alone, so that it differs from the request it was opened
    // with.
    view->setCategory(std::nullopt);
    // The same result and category as before: a page that ignored an equal request would still
    // show all windows. From here on `view` belongs to the replaced page, so the test asks
    // details() again.
    model().navigation().showRestoreDetails(leftOutResult(), RestoreResultCategory::restored);
    ASSERT_TRUE(details());
    EXPECT_EQ(details()->category(), RestoreResultCategory::restored)
        << "the filter starts again from the request";

    // Back clears the request but stays in the Activity section, which then shows its list.
    click(&details()->back());
    EXPECT_FALSE(model().navigation().restoreDetails());
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::activity);
    EXPECT_EQ(mainView().currentPage(), Page::activity);
}

TEST_F(Results, AFailedPreparationShowsItsErrorAboveAnEmptyList) {
    // The total is 2 but there are no window lines, so the error and the note for an empty list
    // appear together and no card is built.
    model().navigation().showRestoreDetails(
        RestoreResult{.name = "Work", .total = 2, .preparationError = "No screen is connected."},
        std::nullopt);
    ASSERT_TRUE(details());
    EXPECT_NE(details()->findChild<QWidget*>("preparationError"), nullptr);
    EXPECT_NE(details()->findChild<QWidget*>("emptyNote"), nullptr);
    EXPECT_TRUE(details()->cards().empty());
}

TEST_F(Results, ReportingAProblemOpensTheFeedbackFormAndCarriesNoNames) {
    model().navigation().showRestoreDetails(leftOutResult(), std::nullopt);
    ASSERT_TRUE(details());
    // The first half presses the button of the real page and follows it to the feedback form in
    // Settings. The second half builds a view with its own handler to see what is handed over.
    auto* pageReport = testing::namedChild<Button>(*details(), "reportButton");
    ASSERT_TRUE(pageReport->isEnabled());
    pageReport->click();
    ShellWorld::settle();
    EXPECT_TRUE(model().feedback().showsFeedback());
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::settings);
    EXPECT_EQ(model().feedback().feedbackDraft().kind, FeedbackKind::problem);

    // The report moved the selection to Settings, which closes the details, so they are requested
    // again for the standalone view.
    model().navigation().showRestoreDetails(leftOutResult(), std::nullopt);
    ASSERT_TRUE(model().navigation().restoreDetails());

    // Declared before the view, whose handler holds a reference to it, so it is destroyed after
    // the view.
    std::optional<RestoreResult> reported;
    RestoreDetailsView view(model(), *model().navigation().restoreDetails(), {},
                            [&reported](const RestoreResult& result) { reported = result; });
    ShellWorld::settle();
    auto* report = testing::namedChild<Button>(view, "reportButton");
    ASSERT_TRUE(report->isEnabled());
    report->click();
    ASSERT_TRUE(reported);
    // The counts survive, while the setup's name and the window lines, which hold app names and
    // window titles, are dropped.
    EXPECT_EQ(reported->skippedByChoice, 2);
    EXPECT_EQ(reported->createdDesktops, 1);
    EXPECT_TRUE(reported->windows.empty());
    EXPECT_EQ(reported->name, "");

    // The button follows the model while the view is open: it was enabled a moment ago and must
    // turn off when the editor opens, without the view being rebuilt.
    model().library().openSetupEditor(SetupEditorRequest{});
    ShellWorld::settle();
    EXPECT_FALSE(report->isEnabled()) << "the setup editor keeps feedback closed";
    model().library().closeSetupEditor();
}

TEST_F(Results, DetailsWithNothingToReportToStillFollowTheModel) {
    model().navigation().showRestoreDetails(leftOutResult(), std::nullopt);
    ASSERT_TRUE(model().navigation().restoreDetails());
    // The last argument is the report handler. With none given the button is disabled, although
    // the same result enables it in the test above.
    RestoreDetailsView view(model(), *model().navigation().restoreDetails(), {}, {});
    ShellWorld::settle();
    EXPECT_FALSE(testing::namedChild<Button>(view, "reportButton")->isEnabled());
}

TEST_F(Results, TheFootersLinksShowTheLastRestoreAndOpenItsDetails) {
    // A real restore is used here instead of a published result. The window number it returns is
    // not needed.
    restoreMovedNotes();
    auto& links = mainView().footer().links();
    ASSERT_TRUE(links.isVisible());
    ASSERT_FALSE(links.links().empty());
    // Takes whichever category comes first, so the test does not depend on how the restore classed
    // the window.
    click(links.link(links.links().front().category));
    ASSERT_TRUE(details());
    EXPECT_EQ(details()->category(), links.links().front().category);
}

// The banner and the footer show the category links alone; what the restore did to Desktops
// is on its details page.
TEST_F(Results, TheLinksOfARestoreThatRemovedADesktopAreItsCategoriesAlone) {
    // All 10 windows were in place, so there is one category to link. The removed Desktop is the
    // extra fact that must not show beside it.
    RestoreResult result{.name = "Work", .total = 10, .unchanged = 10};
    result.desktopCleanup.removed = 1;
    model().restoreState().publish(result);
    // No restore runs here, so the test gives the status its summary by hand before it looks at
    // the footer.
    model().status().say(result.summary());
    ShellWorld::settle();
    for (const auto* links : {&banner().links(), &mainView().footer().links()}) {
        ASSERT_TRUE(links->isVisible());
        ASSERT_EQ(links->links().size(), 1u);
        EXPECT_EQ(links->links().front().title, "10 already in place");
        // A visible label among the links would be text beyond the categories, such as a note on
        // the Desktops. Hidden labels are allowed.
        for (const auto* label : links->findChildren<QLabel*>())
            EXPECT_FALSE(label->isVisible()) << label->text().toStdString();
    }

    // Opening by the title leaves the details unfiltered, which the Desktop section needs in order
    // to be shown.
    click(&banner().title());
    ASSERT_TRUE(details());
    ASSERT_NE(details()->desktopSection(), nullptr);
    QStringList lines;
    for (const auto* label : details()->desktopSection()->findChildren<QLabel*>())
        lines.append(label->text());
    // The line keeps its plural form for a count of 1, as in the plan's table.
    EXPECT_TRUE(lines.contains(QStringLiteral("1 extra empty Desktops removed.")))
        << lines.join(QStringLiteral(" / ")).toStdString();
}

// The details page goes as Home opens; the result, its banner and the footer's links stay,
// however the layout changed since the restore.
TEST_F(Results, GoingHomeFromTheDetailsAfterTheLayoutChangedKeepsTheResult) {
    const auto notes = restoreMovedNotes();
    auto& links = mainView().footer().links();
    ASSERT_TRUE(links.isVisible());
    // Held for the comparison after going Home, which shows that the same result is still there
    // and not merely some result.
    const auto result = model().restoreState().restoreResult();
    click(links.link(links.links().front().category));
    ASSERT_TRUE(details());
    // The setup was saved with this window open, so closing it makes the live layout differ from
    // the saved one.
    fixture.world.desktop.closeWindow(notes);
    model().library().refreshSetupChanges();
    model().library().refreshSetupChanges();
    // Without a detected change the rest would pass for the wrong reason, as Home would have
    // nothing to react to.
    ASSERT_TRUE(model().library().setupChangeTracker().hasChanges());

    // The first sidebar row is Home, which the page check below confirms. The details must close
    // while result, footer links and banner stay.
    click(mainView().sidebar().rows()[0]);

    EXPECT_EQ(mainView().currentPage(), Page::home);
    EXPECT_FALSE(model().navigation().restoreDetails());
    EXPECT_EQ(model().restoreState().restoreResult(), result);
    EXPECT_TRUE(links.isVisible());
    EXPECT_TRUE(banner().isVisible());
}

TEST_F(Results, ACardFoldsItsWindowsAwayUntilOpened) {
    // The card is built alone, outside any shown window, so the test reads the list's expanded
    // state and not its visibility.
    RestoreAppResultCard card(
        {.id = "org.example.Editor",
         .windows = {line(1, "org.example.Editor", "Editor", RestoreResultCategory::restored),
                     line(2, "org.example.Editor", "Editor", RestoreResultCategory::restored)}},
        {});
    ASSERT_NE(card.windowList(), nullptr);
    EXPECT_FALSE(card.windowList()->isExpanded());
    card.windowList()->setExpanded(true);
    EXPECT_TRUE(card.windowList()->isExpanded());

    // The plan lists windows only from two upwards, so with one there is no folding list and
    // windowList() is null. Code that uses it has to check first.
    RestoreAppResultCard single(
        {.id = "org.example.Editor",
         .windows = {line(1, "org.example.Editor", "Editor", RestoreResultCategory::restored)}},
        {});
    EXPECT_EQ(single.windowList(), nullptr) << "one window shows directly";
}

} // namespace
} // namespace wynfold::ui
