// The kit's controls: one height per button size whatever the style, titles shown as they are,
// the slim scroll bar's geometry, a switch whose off state shows in the dark, and the themed
// alert with its plain-text message and its cancel action on Escape, and a trailing button's
// menu.
#include "Support/NamedChild.h"
#include "WynfoldUI/Kit/AlertDialog.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/KitMenu.h"
#include "WynfoldUI/Kit/KitScrollBar.h"
#include "WynfoldUI/Kit/MenuPlacement.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/ReadingOrder.h"
#include "WynfoldUI/Kit/Switch.h"
#include "WynfoldUI/Kit/WynfoldStyle.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

TEST(Button, EveryStyleOfOneSizeHasOneHeight) {
    for (const auto size : {Button::Size::small, Button::Size::regular, Button::Size::large}) {
        for (const auto role :
             {Button::Role::prominent, Button::Role::bordered, Button::Role::destructive}) {
            Button withSymbol("Restore", {.role = role, .size = size, .symbol = "checkmark"});
            Button plain("A longer title", {.role = role, .size = size});
            EXPECT_EQ(withSymbol.sizeHint().height(), Button::heightOf(size));
            EXPECT_EQ(plain.sizeHint().height(), Button::heightOf(size));
        }
    }
    EXPECT_LT(Button::heightOf(Button::Size::small), Button::heightOf(Button::Size::regular));
    EXPECT_LT(Button::heightOf(Button::Size::regular), Button::heightOf(Button::Size::large));
}

TEST(Button, ATitleIsShownAsItIsAndNeverBecomesAShortcut) {
    Button button("Restore Tom & Jerry", {.role = Button::Role::prominent});
    EXPECT_EQ(button.title(), "Restore Tom & Jerry");
    EXPECT_TRUE(button.shortcut().isEmpty()) << "no Alt+J";
    button.setTitle("&Desk");
    EXPECT_EQ(button.title(), "&Desk");
    EXPECT_TRUE(button.shortcut().isEmpty());
}

TEST(ScrollBar, HasNoArrowsAndAHandleInProportionToThePage) {
    WynfoldStyle style;
    QScrollBar bar(Qt::Vertical);
    bar.setStyle(&style);
    bar.resize(bar.sizeHint().width(), 400);
    bar.setRange(0, 300);
    bar.setPageStep(100);
    bar.setValue(300);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 300;
    option.pageStep = 100;
    option.sliderPosition = 300;
    option.rect = QRect(0, 0, kitScrollBar::extent, 400);
    EXPECT_EQ(bar.sizeHint().width(), kitScrollBar::extent);
    for (const auto arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
        EXPECT_TRUE(style.subControlRect(QStyle::CC_ScrollBar, &option, arrow).isEmpty());
    const auto handle =
        style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(handle, QRect(0, 300, kitScrollBar::extent, 100)) << "a quarter, at the end";

    EXPECT_EQ(kitScrollBar::handle(QRect(0, 0, 12, 400), Qt::Vertical, 0, 100000, 10, 0).height(),
              kitScrollBar::minimumHandle)
        << "never too small to grab";
    EXPECT_EQ(kitScrollBar::handle(QRect(0, 0, 12, 400), Qt::Vertical, 0, 0, 10, 0).height(), 400);
}

// The colour in the middle of the switch's track, away from its knob.
QColor trackColour(bool checked, ColorScheme scheme) {
    Switch control;
    control.setPalette(paletteFor(scheme));
    control.setChecked(checked);
    QImage image(control.size(), QImage::Format_ARGB32);
    image.fill(WynfoldTheme::of(scheme).surface);
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The knob sits at the far end of the state: sample the other half.
    const int x = checked ? 9 : control.width() - 9;
    return image.pixelColor(x, control.height() / 2);
}

TEST(MenuPlacement, ATrailingButtonsMenuHangsBelowItAndEndsWhereItEnds) {
    QWidget host;
    host.setGeometry(0, 0, 400, 200);
    Button button("Options", {}, &host);
    button.setGeometry(320, 10, 60, 24);
    host.show();
    QMenu menu;
    menu.addAction(QStringLiteral("Update from current windows…"));
    menu.addAction(QStringLiteral("Delete setup…"));
    popUpBelowTrailingEdge(menu, button);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.geometry().topRight(),
              button.mapToGlobal(QPoint(button.width() - 1, button.height())));
    EXPECT_GT(menu.width(), button.width()) << "wider than the button, so it reaches left";
}

TEST(MenuPlacement, ATrayMenuOpensBesideThePanelThatHoldsItsIcon) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize menu(200, 300);
    const struct {
        QRect icon;
        QPoint expected;
        const char* why;
    } cases[] = {
        {{600, 1000, 24, 24}, {600, 700}, "a panel at the bottom: above the icon"},
        {{600, 0, 24, 24}, {600, 24}, "at the top: below it"},
        {{0, 500, 24, 24}, {24, 500}, "at the left: beside it"},
        {{1256, 500, 24, 24}, {1056, 500}, "at the right: on its other side"},
        {{1250, 1000, 24, 24}, {1080, 700}, "in the corner: kept on the screen"},
        {{0, 900, 24, 24}, {24, 724}, "low at the left: kept on the screen"},
    };
    for (const auto& example : cases)
        EXPECT_EQ(trayMenuPosition(example.icon, menu, screen, screen), example.expected)
            << example.why;
    // A menu taller than the room below a tray at the top keeps its last rows on the screen.
    EXPECT_EQ(trayMenuPosition({600, 100, 24, 24}, {200, 1000}, screen, screen), QPoint(600, 24));
}

// At a scale of 2 a tray's 44 × 22 icon at (1235, 1) in the top right corner of a 1280 × 800
// screen is (618, 1, 22, 11) to Qt: rounded, it touches the side and stands a pixel below the
// top. A side within two device pixels of the top or bottom is a tie, which the top or bottom
// panel takes; a real side panel's icon stands well below the top.
TEST(MenuPlacement, AnIconInACornerAtTwiceTheScaleOpensItsMenuBesideTheTopOrBottomPanel) {
    const QRect screen(0, 0, 640, 400);
    const QSize menu(242, 179);
    constexpr qreal twice = 2;
    const struct {
        QRect icon;
        QPoint expected;
        int room;
        const char* why;
    } cases[] = {
        {{618, 1, 22, 11}, {398, 12}, 388, "top right: below the panel"},
        {{0, 1, 22, 11}, {0, 12}, 388, "top left: below the panel"},
        {{618, 388, 22, 11}, {398, 209}, 388, "bottom right, a pixel up: above the panel"},
        {{618, 2, 22, 11}, {376, 2}, 400, "four device pixels below the top: a side panel"},
        {{618, 40, 22, 11}, {376, 40}, 400, "lower on a side panel: beside it"},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(trayMenuPosition(example.icon, menu, screen, screen, twice), example.expected)
            << example.why;
        EXPECT_EQ(trayMenuRoom(example.icon, screen, screen, twice), example.room) << example.why;
    }
    // At a scale of 1 the same two device pixels are two pixels.
    EXPECT_EQ(trayMenuPosition({1258, 2, 22, 22}, menu, {0, 0, 1280, 800}, {0, 0, 1280, 800}),
              QPoint(1038, 24));
    EXPECT_EQ(trayMenuPosition({1258, 3, 22, 22}, menu, {0, 0, 1280, 800}, {0, 0, 1280, 800}),
              QPoint(1016, 3));
}

TEST(KitMenu, AMenuThatIsNotSeeThroughIsCutToItsShape) {
    // Without a compositor (as here) even a menu made translucent is painted opaque and cut.
    const WynfoldStyle style;
    QMenu opaque;
    QMenu translucent;
    translucent.setAttribute(Qt::WA_TranslucentBackground);
    for (auto* menu : {&opaque, &translucent}) {
        kitMenu::followCompositor(*menu);
        EXPECT_FALSE(kitMenu::isSeeThrough(*menu));
        QStyleOption option;
        option.initFrom(menu);
        QStyleHintReturnMask mask;
        EXPECT_TRUE(style.styleHint(QStyle::SH_Menu_Mask, &option, menu, &mask));
    }
}

TEST(MenuPlacement, ATrayMenuHasTheRoomBesideThePanel) {
    const QRect screen(0, 600, 1280, 1024);
    EXPECT_EQ(trayMenuRoom({600, 1600, 24, 24}, screen, screen), 1000)
        << "above a panel at the bottom";
    EXPECT_EQ(trayMenuRoom({600, 600, 24, 24}, screen, screen), 1000) << "below one at the top";
    EXPECT_EQ(trayMenuRoom({0, 1100, 24, 24}, screen, screen), 1024)
        << "the whole height at a side";
}

TEST(MenuPlacement, APopoverPointsAtItsAnchorAndKeepsToItsPage) {
    const QRect screen(0, 0, 1280, 800);
    const QRect page(240, 60, 800, 700);
    const QSize size(290, 200);
    constexpr int gap = 2, clearance = 23;
    // Under the anchor, centred on it.
    auto placed = placePopover({500, 300, 190, 100}, size, page, screen, gap, clearance);
    EXPECT_TRUE(placed.below);
    EXPECT_EQ(placed.topLeft, QPoint(450, 402));
    EXPECT_EQ(placed.arrowCentre, 145);
    // An anchor at the page's leading edge: the popover moves onto the page, its arrow stays on
    // the anchor.
    placed = placePopover({250, 300, 190, 100}, size, page, screen, gap, clearance);
    EXPECT_EQ(placed.topLeft.x(), 240) << "not over the sidebar";
    EXPECT_EQ(placed.arrowCentre, 250 + 95 - 240);
    // No room below on the screen: over the anchor.
    placed = placePopover({500, 650, 190, 100}, size, page, screen, gap, clearance);
    EXPECT_FALSE(placed.below);
    EXPECT_EQ(placed.topLeft.y(), 650 - gap - 200);
    // The arrow never runs into a rounded corner.
    placed = placePopover({1200, 300, 40, 40}, size, page, screen, gap, clearance);
    EXPECT_EQ(placed.topLeft.x(), 1040 - 290);
    EXPECT_EQ(placed.arrowCentre, size.width() - clearance);
}

TEST(ReadingOrder, TabFollowsTheLayoutNotTheOrderWidgetsWereMade) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* header = new QHBoxLayout();
    column->addLayout(header);
    auto* page = new QWidget(&window);
    column->addWidget(page);
    auto* pageColumn = new QVBoxLayout(page);
    auto* footer = new Button("Footer", {}, &window);
    column->addWidget(footer);
    // Made last, laid out first: the header's button and the page's rows.
    auto* refresh = new Button("Refresh", {}, &window);
    header->addWidget(refresh);
    auto* second = new Button("Second", {}, page);
    auto* first = new Button("First", {}, page);
    auto* hidden = new Button("Hidden", {}, page);
    auto* disabled = new Button("Disabled", {}, page);
    for (auto* row : {first, second, hidden, disabled})
        pageColumn->addWidget(row);
    hidden->hide();
    disabled->setEnabled(false);
    window.show();

    EXPECT_EQ(focusStops(window), (std::vector<QWidget*>{refresh, first, second, footer}))
        << "no stop that cannot be seen or used";
    footer->setFocus();
    EXPECT_TRUE(moveFocusInReadingOrder(window, FocusDirection::next));
    EXPECT_EQ(window.focusWidget(), refresh) << "round from the last to the first";
    EXPECT_TRUE(moveFocusInReadingOrder(window, FocusDirection::previous));
    EXPECT_EQ(window.focusWidget(), footer);
}

TEST(Switch, BothStatesStandOutOnACardInEitherAppearance) {
    for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        const auto theme = WynfoldTheme::of(scheme);
        const auto colors = ControlColors::of(theme);
        EXPECT_EQ(trackColour(false, scheme), colors.strongBorder);
        EXPECT_EQ(trackColour(true, scheme), theme.accent);
        EXPECT_NE(trackColour(false, scheme), theme.surface);
    }
}

TEST(AlertDialog, ShowsItsMessageAsPlainTextAndCancelsOnEscape) {
    QWidget window;
    const std::string outside = "<b>Tom & Jerry</b> <a href=\"https://example.org\">link</a>";
    auto* alert = new AlertDialog(
        &window, {.kind = AlertDialog::Kind::confirmation,
                  .title = "Delete " + outside + "?",
                  .message = outside,
                  .actions = {{.title = "Cancel", .cancels = true},
                              {.title = "Delete setup", .role = Button::Role::destructive}}});
    QPointer<AlertDialog> guard(alert);
    EXPECT_EQ(alert->messageLabel().text().toStdString(), outside);
    EXPECT_EQ(alert->messageLabel().textFormat(), Qt::PlainText);
    const auto* title = testing::namedChild<PlainLabel>(*alert, "titleLabel");
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_TRUE(title->wordWrap()) << "a long title wraps instead of being cut";
    EXPECT_TRUE(alert->button("Cancel")->isDefault()) << "Return keeps the setup";
    alert->show();
    QTest::keyClick(alert, Qt::Key_Escape);
    EXPECT_EQ(alert->chosen(), "Cancel");
    EXPECT_FALSE(alert->isVisible());
}

} // namespace
} // namespace wynfold::ui
