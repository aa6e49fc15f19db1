// The keyboard as Linux desktops have it: the focus ring shows whole at a scroll view's edge and
// is cut only with its control, Enter presses the focused button, a mnemonic is underlined only
// while Alt is held, and a picker changes by the wheel only while it has the focus.
#include "TestSupport/Patience.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/DesktopKeys.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/WynfoldStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// A window whose controls the keyboard reaches, shown and active.
struct KeyboardWindow : ::testing::Test {
    QWidget window;
    FocusRings rings;

    void show() {
        window.setPalette(paletteFor(ColorScheme::light));
        window.resize(420, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, int(testing::patience.count())));
    }

    void focusWithKeyboard(QWidget& control) {
        // The window gave its first control the focus as it showed.
        control.clearFocus();
        window.setAttribute(Qt::WA_KeyboardFocusChange);
        control.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QColor pixel(const QPoint& at) { return window.grab().toImage().pixelColor(at); }
    QPoint inWindow(const QWidget& widget, QPoint at) { return widget.mapTo(&window, at); }
};

TEST_F(KeyboardWindow, TheRingShowsWholeAtAScrollViewsEdgeAndIsCutOnlyWithItsControl) {
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(30, 30, 30, 30);
    auto* scroll = new QScrollArea(&window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(40);
    std::vector<Button*> buttons;
    for (int index = 0; index < 8; ++index) {
        buttons.push_back(new Button("Arrange windows first", {}, content));
        rows->addWidget(buttons.back(), 0, Qt::AlignLeft);
    }
    scroll->setWidget(content);
    column->addWidget(scroll);
    show();
    const auto accent = WynfoldTheme::of(window.palette()).accent;

    // The first button touches the scroll view's leading and top edges.
    focusWithKeyboard(*buttons[0]);
    ASSERT_EQ(rings.ringedControl(), buttons[0]);
    const int middle = buttons[0]->height() / 2;
    EXPECT_EQ(pixel(inWindow(*buttons[0], {-focusRing::reach, middle})), accent)
        << "the ring's leading side, outside the scroll view";
    EXPECT_EQ(pixel(inWindow(*buttons[0], {buttons[0]->width() / 2, -focusRing::reach})), accent)
        << "its top side";

    // Scrolled until the top half of the button is out of view, its ring is cut with it.
    auto& bar = *scroll->verticalScrollBar();
    bar.setValue(buttons[0]->height() / 2);
    QApplication::processEvents();
    const int viewTop = scroll->viewport()->mapTo(&window, QPoint(0, 0)).y();
    EXPECT_NE(pixel({inWindow(*buttons[0], {-focusRing::reach, 0}).x(), viewTop - 2}), accent)
        << "nothing of the ring above the scroll view";
    EXPECT_EQ(pixel(inWindow(*buttons[0], {-focusRing::reach, middle + 3})), accent)
        << "its side beside what still shows";
}

TEST_F(KeyboardWindow, EnterPressesTheFocusedButtonOnceAsSpaceDoes) {
    DesktopKeys keys;
    auto* row = new QHBoxLayout(&window);
    auto* restore = new Button("Restore", {}, &window);
    row->addWidget(restore);
    show();
    int presses = 0;
    QObject::connect(restore, &QAbstractButton::clicked, [&presses] { ++presses; });
    focusWithKeyboard(*restore);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        const int before = presses;
        QTest::keyClick(restore, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(presses, before + 1) << key;
    }
    QTest::keyClick(restore, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(presses, 3) << "Ctrl+Enter is not Enter";
}

TEST_F(KeyboardWindow, AMnemonicIsUnderlinedOnlyWhileAltIsHeld) {
    DesktopKeys keys;
    WynfoldStyle style;
    auto* column = new QVBoxLayout(&window);
    auto* menus = new QMenuBar(&window);
    menus->addMenu(QStringLiteral("&File"));
    column->setMenuBar(menus);
    column->addWidget(new Button("Restore", {}, &window));
    show();
    const auto underlined = [&] { return style.styleHint(QStyle::SH_UnderlineShortcut); };
    EXPECT_EQ(underlined(), 0);
    QTest::keyPress(&window, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(underlined(), 1);
    QTest::keyRelease(&window, Qt::Key_Alt);
    EXPECT_EQ(underlined(), 0);
}

// A picker at the top of a scrolling dialog, the wheel turned one notch down over it: without the
// focus the dialog scrolls and the choice stays, with it the choice moves to the next entry.
TEST_F(KeyboardWindow, AWheelOverAPickerScrollsTheDialogUnlessThePickerHasTheFocus) {
    WynfoldStyle style;
    auto* column = new QVBoxLayout(&window);
    auto* other = new Button("Identify screens", {}, &window);
    column->addWidget(other);
    auto* scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setMinimumHeight(1000);
    auto* picker = new QComboBox(content);
    picker->setStyle(&style);
    const auto unstyled = qScopeGuard([picker] { picker->setStyle(nullptr); });
    picker->addItems({QStringLiteral("Choose a screen…"),
                      QStringLiteral("Skip this screen this time"), QStringLiteral("Studio")});
    picker->setCurrentIndex(0);
    picker->move(10, 10);
    scroll->setWidget(content);
    column->addWidget(scroll);
    show();
    auto& bar = *scroll->verticalScrollBar();
    // Delivered as the window system's are, as QTest delivers keys: Qt passes a wheel event on
    // to the parent only when it came from the user, and `sendEvent` would mark it as not.
    const auto turnWheel = [&] {
        const QPointF at = picker->rect().center();
        QWheelEvent wheel(at, picker->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(picker, &wheel);
    };

    other->setFocus();
    turnWheel();
    EXPECT_EQ(picker->currentIndex(), 0) << "the choice stays";
    EXPECT_GT(bar.value(), 0) << "the dialog scrolled";
    EXPECT_FALSE(picker->hasFocus()) << "the wheel gave the picker no focus";

    const int scrolled = bar.value();
    picker->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(picker->hasFocus());
    turnWheel();
    EXPECT_EQ(picker->currentIndex(), 1) << "with the focus the wheel moves the choice";
    EXPECT_EQ(bar.value(), scrolled);
}

} // namespace
} // namespace wynfold::ui
