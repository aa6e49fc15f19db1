// What a screen reader finds in the main window: every control that has a name of its own is
// found under that name on its page, and a control with a value reads it, as a table over the
// views. Controls are looked up the way assistive technology sees them, through Qt's
// accessibility interfaces, not by their widget class.
#include "Support/ShellWorld.h"
#include "TestSupport/Patience.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/Sidebar.h"
#include "WynfoldUI/Shell/TrayMenu.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::ModelWorld;
using testing::ShellWorld;

// Whether a screen reader names the control `name`: by its own name, or by the label it is
// labelled by (how Linux names a combo box, whose own name is its current entry).
bool isNamed(QAccessibleInterface& control, const QString& name) {
    if (control.text(QAccessible::Name) == name)
        return true;
    const auto labels = control.relations(QAccessible::Label);
    return std::ranges::any_of(
        labels, [&](const auto& label) { return label.first->text(QAccessible::Name) == name; });
}

// The visible control under `root` that a screen reader finds by `name`, a widget or an item of
// a list (which has no widget of its own); null when none is.
QAccessibleInterface* control(QWidget& root, const QString& name) {
    for (auto* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        auto* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible)
            continue;
        if (isNamed(*accessible, name))
            return accessible;
        for (int index = 0; index < accessible->childCount(); ++index)
            if (auto* item = accessible->child(index);
                item && !item->object() && !item->state().invisible && isNamed(*item, name))
                return item;
    }
    return nullptr;
}

// "Home" and "Work" saved from the editor's "Notes" on Desktop 1 and the terminal's "Shell" on
// Desktop 2; "Work" is current, was just restored and can have its update undone.
struct AccessibleNames : ::testing::Test {
    ShellWorld fixture;
    SavedSetup work;

    void SetUp() override {
        fixture.open(ModelWorld::editorID, "Notes", 1);
        fixture.open(ModelWorld::terminalID, "Shell", 2);
        fixture.start();
        model().preferences().setOpenClosedApps(false);
        ASSERT_TRUE(model().library().saveSetup("Home"));
        work = model().library().saveSetup("Work").value();
        ASSERT_TRUE(model().library().saveSetup("Work", work.id));
        const RestoreResult result{.name = "Work", .total = 2, .restored = 2};
        model().restoreState().publish(result);
        fixture.window->showWindow(ShellActions::Activation::showOnly);
        settle();
    }

    WynfoldModel& model() { return *fixture.model; }
    void settle() {
        fixture.window->flush();
        ShellWorld::settle();
        fixture.window->flush();
    }
};

TEST_F(AccessibleNames, EveryNamedControlIsFoundByItsNameAndReadsItsValue) {
    struct Control {
        std::string name;
        std::optional<std::string> value; // checked when given
    };
    const struct {
        const char* page;
        std::function<void()> show;
        std::vector<Control> controls;
    } pages[] = {
        {"Home",
         [this] { model().navigation().setSelectedSection(AppSection::home); },
         {{"Refresh windows"},
          {"Restore Home"},
          {"Desktop 1, current Desktop, 1 app, 1 window"},
          {"Dismiss restore result"},
          {"Undo update to Work"}}},
        {"Setups",
         [this] { model().navigation().setSelectedSection(AppSection::setups); },
         {{"Active setup"},
          {"Restore Work"},
          {"Restore Home"},
          {"Options for Work"},
          {"Options for Home"},
          {"Apps & destinations for Work", "Collapsed"},
          {"Apps & destinations for Home", "Collapsed"}}},
        {"Windows",
         [this] { model().navigation().setSelectedSection(AppSection::windows); },
         {{"Apps & windows"}, {"Editor, Notes, Built-in Display · Desktop 1"}, {"Destination"}}},
        {"Restore details",
         [this] {
             model().navigation().showRestoreDetails(*model().restoreState().restoreResult(), {});
         },
         {{"Filter restore results"}}},
        {"Settings: General",
         [this] {
             model().navigation().setSelectedSection(AppSection::settings);
             model().navigation().setSettingsSection(SettingsSection::general);
         },
         {{"Appearance"}}},
        {"Settings: Restore",
         [this] {
             model().navigation().setSelectedSection(AppSection::settings);
             model().navigation().setSettingsSection(SettingsSection::restore);
         },
         {{"Open closed apps"}}},
        {"Feedback",
         [this] { model().feedback().show(); },
         {{"Feedback topic"}, {"Feedback message"}}},
        {"Home: the apps of a Desktop",
         [this] {
             model().navigation().setSelectedSection(AppSection::home);
             settle();
             auto* tile = control(*fixture.window, QStringLiteral("Desktop 2, 1 app, 1 window"));
             ASSERT_NE(tile, nullptr);
             // A button pressed this way clicks a moment later, as a click shows its press.
             tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] { return control(*fixture.window, QStringLiteral("Terminal, 1 window")); },
                 int(testing::patience.count())));
         },
         {{"Terminal, 1 window"}}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        page.show();
        settle();
        for (const auto& expected : page.controls) {
            auto* found = control(*fixture.window, QString::fromStdString(expected.name));
            ASSERT_NE(found, nullptr) << expected.name;
            if (expected.value) {
                EXPECT_EQ(found->text(QAccessible::Value).toStdString(), *expected.value)
                    << expected.name;
            }
        }
    }
}

TEST_F(AccessibleNames, TheDetailsToggleSaysWhetherItIsExpandedAndPressesOpenIt) {
    model().navigation().setSelectedSection(AppSection::setups);
    settle();
    auto* toggle = control(*fixture.window, QStringLiteral("Apps & destinations for Home"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->role(), QAccessible::Button);
    EXPECT_EQ(toggle->text(QAccessible::Description),
              QStringLiteral("Show or hide the saved screens and Desktops"));
    EXPECT_TRUE(toggle->state().expandable);
    EXPECT_TRUE(toggle->state().collapsed);

    auto* actions = toggle->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    settle();

    EXPECT_EQ(toggle->text(QAccessible::Value), QStringLiteral("Expanded"));
    EXPECT_TRUE(toggle->state().expanded);
    EXPECT_EQ(toggle->text(QAccessible::Name), QStringLiteral("Apps & destinations for Home"));
}

TEST_F(AccessibleNames, TheSidebarRowOfThePageShownIsSelectedAndAPressShowsAnother) {
    const auto rows = fixture.window->mainView().sidebar().rows();
    // The row a screen reader finds as selected, by its name; empty when none is.
    const auto selectedRow = [&] {
        QStringList selected;
        for (auto* row : rows) {
            const auto state = QAccessible::queryAccessibleInterface(row)->state();
            EXPECT_TRUE(state.selectable) << row->text().toStdString();
            if (state.selected)
                selected.push_back(
                    QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name));
        }
        return selected.join(QStringLiteral(", ")).toStdString();
    };
    for (const auto& [section, name] :
         {std::pair{AppSection::home, "Home"}, std::pair{AppSection::setups, "Setups"},
          std::pair{AppSection::settings, "Settings"}}) {
        model().navigation().setSelectedSection(section);
        settle();
        EXPECT_EQ(selectedRow(), name);
    }

    auto* windows = control(fixture.window->mainView().sidebar(), QStringLiteral("Windows"));
    ASSERT_NE(windows, nullptr);
    windows->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::windows);
    EXPECT_EQ(selectedRow(), "Windows");
}

TEST_F(AccessibleNames, TheTrayMenuAnnouncesTheActiveSetupAndPressesItsRows) {
    auto& menu = fixture.tray->menu();
    fixture.tray->open();
    ASSERT_TRUE(menu.isVisible());
    auto* accessible = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::PopupMenu);
    // Every row is a child, read by its own name: the active setup says so.
    QStringList names;
    for (int index = 0; index < accessible->childCount(); ++index)
        if (accessible->child(index)->role() == QAccessible::MenuItem)
            names.push_back(accessible->child(index)->text(QAccessible::Name));
    EXPECT_TRUE(names.contains(QStringLiteral("Work, active setup")))
        << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Home")));
    EXPECT_FALSE(names.contains(QStringLiteral("Work")));

    // The keyboard's row is the focused child, and a press on a row runs it.
    QTest::keyClick(&menu, Qt::Key_Down);
    auto* focused = accessible->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Open Wynfold"));
    EXPECT_TRUE(focused->state().focused);
    for (int index = 0; index < accessible->childCount(); ++index)
        if (accessible->child(index)->text(QAccessible::Name) == QStringLiteral("Home")) {
            accessible->child(index)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            break;
        }
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(model().status().isBusy()) << "“Home” restores";
    fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                 platform::seconds(120));
}

} // namespace
} // namespace wynfold::ui
