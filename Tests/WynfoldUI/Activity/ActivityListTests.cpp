// The activity log offscreen: the model changes only the rows a new plan changes, a restore's
// title is one button, "› <title>", rows follow the list's width, and the pointer (on that button
// or a link only) and the keyboard open a restore's details, every result link included.
#include "WynfoldUI/Activity/ActivityListModel.h"
#include "WynfoldUI/Activity/ActivityListView.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// Pads the number to twelve digits, so 7 ends in 000000000007. The same number gives the same ID
// every time, which is how rows in two separate plans count as one entry. Numbers must not be
// negative, as a minus sign has no place in an ID.
UUID idOf(int number) {
    return *UUID::parse(QStringLiteral("00000000-0000-0000-0000-%1")
                            .arg(number, 12, 10, QLatin1Char('0'))
                            .toStdString());
}

// Sets no links and leaves the title's opening of details at its default, so the keyboard and the
// pointer find nothing to open here.
ActivityRowPlan plain(int number, std::string title = "Editor recovered") {
    return {.id = idOf(number),
            .symbol = "info.circle",
            .title = std::move(title),
            .time = "13:03:05",
            .detail = "Its existing window reached the saved layout."};
}

// Two restored and one unchanged make up the total of three. They give the links "2 restored" and
// "1 already in place" in that order, and tests below rely on both the texts and the order.
ActivityRowPlan restore(int number, std::string title = "Restore finished: Studio") {
    const RestoreResult result{.name = "Studio", .total = 3, .restored = 2, .unchanged = 1};
    return {.id = idOf(number),
            .symbol = "checkmark.circle.fill",
            .tint = ActivityRowPlan::Tint::mint,
            .title = std::move(title),
            .titleOpensDetails = true,
            .time = "13:03:06",
            .links = restoreResultLinks(result)};
}

TEST(ActivityListModel, ANewPlanChangesOnlyTheRowsThatDiffer) {
    // Keeps ID 1 and changes only the text, so the model must report changed data for the row, not
    // a removal and an insertion.
    auto changedDetail = plain(1);
    changedDetail.detail = "The window moved back.";
    struct Case {
        const char* name;
        std::vector<ActivityRowPlan> before;
        std::vector<ActivityRowPlan> after;
        // First and last row of each reported range, both included: {0, 1} is two rows.
        std::vector<std::pair<int, int>> inserted;
        // Rows are numbered as they stand when the signal comes. When 3, 2, 1 becomes 4, 3, 2, the
        // removal is expected at row 2, the place of entry 1 in the old list, so it has to come
        // before the insertion at row 0; the other way round it would be row 3.
        std::vector<std::pair<int, int>> removed;
        std::vector<int> changed;
        // Set only where the kept entries change their order, which the model answers with a reset
        // and no row signals.
        bool reset = false;
    } cases[] = {
        {"first rows", {}, {plain(2), plain(1)}, {{0, 1}}, {}, {}},
        {"same plan", {plain(2), plain(1)}, {plain(2), plain(1)}, {}, {}, {}},
        {"a new entry on top", {plain(2), plain(1)}, {restore(3), plain(2), plain(1)}, {{0, 0}}},
        {"the oldest falls off as a new one comes",
         {plain(3), plain(2), plain(1)},
         {plain(4), plain(3), plain(2)},
         {{0, 0}},
         {{2, 2}},
         {}},
        {"one entry's text", {plain(2), plain(1)}, {plain(2), changedDetail}, {}, {}, {1}},
        {"every entry gone", {plain(2), plain(1)}, {}, {}, {{0, 1}}, {}},
        {"another order", {plain(2), plain(1)}, {plain(1), plain(2)}, {}, {}, {}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ActivityListModel model;
        // Attached while the model is still empty, so it watches both plans go in. In fatal mode a
        // broken model rule ends the test program at once.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Presented before the listeners are connected, so that only the second plan's signals are
        // counted.
        model.present(test.before);
        // A persistent index follows its entry as rows move: with a new entry on top it goes from
        // row 0 to row 1. An empty start has no entry to follow, and the reset case is left out.
        const QPersistentModelIndex firstKept =
            test.before.empty() || test.reset ? QModelIndex() : model.index(0);
        std::vector<std::pair<int, int>> inserted;
        std::vector<std::pair<int, int>> removed;
        std::vector<int> changed;
        int resets = 0;
        QObject::connect(
            &model, &QAbstractItemModel::rowsInserted,
            [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
        QObject::connect(
            &model, &QAbstractItemModel::rowsRemoved,
            [&](const QModelIndex&, int first, int last) { removed.emplace_back(first, last); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& top, const QModelIndex& bottom) {
                             // The range is spread into single rows, so one signal for several
                             // rows and several signals for one row each compare alike.
                             for (int row = top.row(); row <= bottom.row(); ++row)
                                 changed.push_back(row);
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });

        model.present(test.after);
        // The signals alone are not enough: the rows themselves must equal the new plan in content
        // and order.
        EXPECT_EQ(model.rows(), test.after);
        EXPECT_EQ(inserted, test.inserted);
        EXPECT_EQ(removed, test.removed);
        EXPECT_EQ(changed, test.changed);
        EXPECT_EQ(resets, test.reset ? 1 : 0);
        // Not valid when every entry was removed, as the followed one went too.
        if (firstKept.isValid()) {
            EXPECT_EQ(model.row(firstKept.row()).id, test.before.front().id)
                << "an index kept across the change still names its entry";
        }
    }
}

// A list of the rows in a window of its own, `width` wide.
struct ShownList {
    // Declared before the window, so it is destroyed after the view that reads it. The window in
    // turn must come before the view pointer, because the view is created with the window as its
    // parent; the window then deletes it.
    ActivityListModel model;
    // Every call of the view's callback in order. A missing category means the details were opened
    // unfiltered.
    std::vector<std::pair<UUID, std::optional<RestoreResultCategory>>> opened;
    QWidget window;
    ActivityListView* view;

    // The callback keeps a pointer to this object, so the list has to stay where it was built.
    ShownList(const std::vector<ActivityRowPlan>& rows, int width = 640)
        : view(new ActivityListView(
              [this](const UUID& id, std::optional<RestoreResultCategory> category) {
                  opened.emplace_back(id, category);
              },
              &window)) {
        model.present(rows);
        view->setModel(&model);
        resize(width);
        // Showing the window and handling its events settles the layout before a test asks for
        // positions.
        window.show();
        QApplication::processEvents();
    }

    // The window has no layout, so the view is sized by hand along with it. Handling events lets
    // the rows be laid out again for the new width.
    void resize(int width) {
        window.resize(width, 600);
        view->setGeometry(0, 0, width, 600);
        QApplication::processEvents();
    }
    // Asks the delegate for the places of a row's parts, in the viewport's coordinates, which are
    // also those that clicks use.
    ActivityRowGeometry parts(int row) const {
        const auto index = model.index(row);
        return view->delegate().geometry(view->visualRect(index), index);
    }
    // The row itself without the space that separates it from the next, so it can be smaller than
    // the index's visual rectangle.
    QRect rowRect(int row) const {
        const auto index = model.index(row);
        return view->delegate().rowRect(view->visualRect(index), index);
    }
    // An item view receives its mouse input on the viewport, not on the view.
    void click(const QPoint& point) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    }
};

// A restore's title is one button, "› <title>", standing where a plain row's title stands; the
// times end at the row's trailing edge on every row, no column kept free beyond them.
TEST(ActivityList, ARestoresTitleIsAChevronAndItsTitleAndTimesEndAtTheRowsEdge) {
    ShownList list({plain(1), restore(2)}, 800);
    const auto plainRow = list.parts(0);
    const auto restoreRow = list.parts(1);
    const auto plainTop = list.rowRect(0).top();
    const auto restoreTop = list.rowRect(1).top();
    // Fatal, because both optional rectangles are dereferenced below.
    ASSERT_TRUE(restoreRow.titleButton && restoreRow.chevron);
    EXPECT_FALSE(plainRow.titleButton) << "a plain row's title is text";
    EXPECT_EQ(restoreRow.titleButton->left(), plainRow.title.left());
    // The rows stand at different heights in the list, so each position is taken relative to its
    // own row's top.
    EXPECT_EQ(restoreRow.titleButton->top() - restoreTop, plainRow.title.top() - plainTop)
        << "the title sits as high in its row";
    EXPECT_EQ(restoreRow.chevron->left(), restoreRow.titleButton->left()) << "the symbol first";
    EXPECT_LT(restoreRow.chevron->right(), restoreRow.title.left());
    EXPECT_EQ(restoreRow.titleButton->right(), restoreRow.title.right())
        << "the button is as wide as its label";
    EXPECT_EQ(plainRow.time.right(), list.rowRect(0).right());
    EXPECT_EQ(restoreRow.time.right(), list.rowRect(1).right());
    EXPECT_EQ(restoreRow.time.y() - restoreTop, plainRow.time.y() - plainTop);
    // A rectangle's bottom is its last pixel inside, hence the extra 1: a row ending at 39 and the
    // next starting at 48 leave 8 free pixels.
    EXPECT_GE(list.rowRect(1).top() - list.rowRect(0).bottom() - 1,
              ActivityListDelegate::rowSpacing);
}

TEST(ActivityList, RowsGrowAsTheListNarrowsAndTheirTitlesWrap) {
    const auto longTitle =
        "Restore finished: a setup whose name is long enough to take more than one line";
    ShownList list({restore(2, longTitle), plain(1)}, 900);
    // Both values are read before the resize, as the comparison needs the wide layout.
    const int wide = list.rowRect(0).height();
    const int secondTop = list.rowRect(1).top();
    list.resize(300);
    EXPECT_GT(list.rowRect(0).height(), wide);
    EXPECT_GT(list.rowRect(1).top(), secondTop) << "the next row moved down to make room";
    // Measured against the viewport rather than the 300 given, since a scroll bar may take part of
    // that width.
    EXPECT_EQ(list.rowRect(0).width(), list.view->viewport()->width() - 8);
}

TEST(ActivityList, ARestoresTitleButtonAndLinksOpenItsDetailsAndTheRestOfTheRowNothing) {
    // The second restore is there so that opening the wrong entry would show up as a different ID.
    ShownList list({plain(3), restore(2), restore(1)});
    const auto restoreRow = list.parts(1);
    const auto middle = restoreRow.titleButton->center().y();
    const auto gap = QPoint(list.rowRect(1).center().x(), list.rowRect(1).bottom() + 5);
    struct Case {
        const char* name;
        QPoint point;
        // Two levels of "none": an empty outer value means nothing opens, an empty category means
        // the details open without a filter.
        std::optional<std::pair<UUID, std::optional<RestoreResultCategory>>> opens;
    } cases[] = {
        {"the chevron", restoreRow.chevron->center(), std::pair(idOf(2), std::nullopt)},
        {"the title", restoreRow.title.center(), std::pair(idOf(2), std::nullopt)},
        {"the row beside its title", QPoint(restoreRow.titleButton->right() + 20, middle),
         std::nullopt},
        {"its time", restoreRow.time.center(), std::nullopt},
        {"its status symbol", restoreRow.symbol.center(), std::nullopt},
        {"a row without details", list.parts(0).title.center(), std::nullopt},
        {"the space between rows", gap, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        list.opened.clear();
        list.click(test.point);
        // The whole list is compared, so a click that opened the details twice would fail too.
        if (test.opens)
            EXPECT_EQ(list.opened, (decltype(list.opened){*test.opens}));
        else
            EXPECT_TRUE(list.opened.empty());
    }

    // A press on the title that ends beside it opens nothing, as on a button.
    list.opened.clear();
    QTest::mousePress(list.view->viewport(), Qt::LeftButton, {}, restoreRow.title.center());
    QTest::mouseRelease(list.view->viewport(), Qt::LeftButton, {},
                        QPoint(restoreRow.titleButton->right() + 20, middle));
    EXPECT_TRUE(list.opened.empty());

    // A link is a button of its own where the row places it.
    const auto at = restoreRow.links[1].center();
    // Links are child widgets of the viewport, unlike the title, which is clicked on the viewport
    // itself. The second link is the one for windows already in place.
    auto* link = list.view->viewport()->childAt(at);
    ASSERT_NE(link, nullptr);
    // A click on the link needs a point in the link's own coordinates.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->mapFrom(list.view->viewport(), at));
    EXPECT_EQ(list.opened,
              (decltype(list.opened){{idOf(2), RestoreResultCategory::alreadyInPlace}}));
}

TEST(ActivityList, OnlyARestoresTitleShowsThePointingHand) {
    ShownList list({plain(2), restore(1)});
    const auto restoreRow = list.parts(1);
    // The events are handled before the cursor is read, so the answer belongs to this point and
    // not the previous one.
    const auto cursorAt = [&](const QPoint& point) {
        QTest::mouseMove(list.view->viewport(), point);
        QApplication::processEvents();
        return list.view->viewport()->cursor().shape();
    };
    EXPECT_EQ(cursorAt(restoreRow.title.center()), Qt::PointingHandCursor);
    EXPECT_EQ(cursorAt(restoreRow.chevron->center()), Qt::PointingHandCursor);
    EXPECT_EQ(cursorAt(QPoint(restoreRow.titleButton->right() + 20,
                              restoreRow.titleButton->center().y())),
              Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(restoreRow.time.center()), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(list.parts(0).title.center()), Qt::ArrowCursor);
}

TEST(ActivityList, TheKeyboardGoesFromRestoreToRestoreAndEnterOrSpaceOpensOne) {
    ShownList list({plain(4), restore(3), plain(2), restore(1)});
    auto& view = *list.view;
    EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);
    // A widget gets the keyboard focus only in an active window, so this comes first.
    list.window.activateWindow();
    view.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(view.currentIndex(), list.model.index(1)) << "past the plain row";
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentIndex(), list.model.index(3)) << "past the plain row between";
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentIndex(), list.model.index(3)) << "the last stays current";
    QTest::keyClick(&view, Qt::Key_Space);
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Return);
    // Rows and IDs run in opposite directions here: Space on row 3 opens entry 1, then Up and
    // Return open entry 3 on row 1.
    EXPECT_EQ(list.opened,
              (decltype(list.opened){{idOf(1), std::nullopt}, {idOf(3), std::nullopt}}));

    list.model.present({plain(2)});
    EXPECT_EQ(view.focusPolicy(), Qt::NoFocus) << "a log with nothing to open is no Tab stop";
}

// Tab goes from a restore through each of its links to the next restore and out of the list;
// Shift+Tab comes back the same way. A focused link is named by its text and opens the details
// filtered to its category on Space or Enter.
TEST(ActivityList, TabReachesEveryResultLinkWhichSpaceOrEnterPresses) {
    ShownList list({plain(4), restore(3), plain(2), restore(1)});
    // Created after the view in the same window, so it follows the view in the Tab order and
    // catches the focus that leaves the list.
    auto* after = new QPushButton(QStringLiteral("After"), &list.window);
    after->setGeometry(0, 0, 10, 10);
    after->show();
    QApplication::setActiveWindow(&list.window);
    list.view->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Reads the name that assistive software would get, so the test also proves that the links are
    // named by their text.
    const auto focused = [] {
        auto* widget = QApplication::focusWidget();
        if (!widget)
            return std::string("nothing");
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).toStdString();
    };
    // The focus moves between the view and its links, so each key goes to whichever widget has it
    // at that moment.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    ASSERT_EQ(QApplication::focusWidget(), list.view);
    EXPECT_EQ(list.view->currentIndex(), list.model.index(1));

    std::vector<std::string> forward;
    // Six steps: two links, the next restore, its two links, then the button outside. On a restore
    // the view itself has the focus, and the text "restore 3" gives its row, not its entry's
    // number.
    for (int step = 0; step < 6; ++step) {
        press(Qt::Key_Tab);
        forward.push_back(QApplication::focusWidget() == list.view
                              ? "restore " + std::to_string(list.view->currentIndex().row())
                              : focused());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"2 restored", "1 already in place", "restore 3",
                                                 "2 restored", "1 already in place", "After"}));

    list.view->setFocus(Qt::TabFocusReason);
    // The view still has the last restore as its current row, so going backwards starts there.
    ASSERT_EQ(list.view->currentIndex(), list.model.index(3));
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), "1 already in place") << "the previous restore's last link";
    EXPECT_EQ(list.view->currentIndex(), list.model.index(1));
    press(Qt::Key_Space);
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), "2 restored");
    press(Qt::Key_Return);
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), list.view) << "back on its restore";
    // Both presses belong to row 1, which holds entry 3. Walking backwards meets the link for
    // windows already in place first.
    EXPECT_EQ(list.opened, (decltype(list.opened){{idOf(3), RestoreResultCategory::alreadyInPlace},
                                                  {idOf(3), RestoreResultCategory::restored}}));
}

} // namespace
} // namespace wynfold::ui
