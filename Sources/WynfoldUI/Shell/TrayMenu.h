// The tray icon with its menu: the rows of the tray menu plan, its command rows the app's command
// actions, one row per saved setup in a menu that scrolls where it is taller than the room beside
// the panel, and the icon drawn for the panel it stands on, or the restore's symbol while a
// restore runs. A click on the icon opens the menu beside the panel that holds the icon, wherever
// the click was; while it is open it follows the model and keeps its place beside the panel.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Kit/ScrollingMenu.h"
#include "WynfoldUI/Shell/ShellState.h"
#include "WynfoldUI/Shell/TrayMenuPlan.h"

#include <QObject>
#include <QSystemTrayIcon>

namespace wynfold::ui {

class AppearanceController;
class CommandActions;
class DesktopColorScheme;
class TrayPanelColor;

class TrayMenu final : public QObject {
    Q_OBJECT

public:
    // The menu takes the app's appearance, as its other windows do; the icon stands on the
    // panel, which takes the `desktop`'s scheme unless the panel shows another.
    TrayMenu(WynfoldModel& model, CommandActions& commands, AppearanceController& appearance,
             const DesktopColorScheme& desktop, QObject* parent = nullptr);
    ~TrayMenu() override;

    void show();
    // Opens the menu as a click on the icon does.
    void open();
    QSystemTrayIcon& icon() { return icon_; }
    ScrollingMenu& menu() { return menu_; }
    // The submenu that updates a setup from the current windows.
    ScrollingMenu& updateMenu() { return updateMenu_; }
    const std::vector<TrayRow>& rows() const { return rows_; }

private:
    void sync(const WynfoldModel& model);
    void drawIcon();
    std::vector<ScrollingMenu::Entry> entries(const std::vector<TrayRow>& rows);
    ScrollingMenu::Run setupRun(const TrayRow& row);
    // The widest name of the saved setups as a row shows it, measured once per list.
    int widestName();

    WynfoldModel& model_;
    CommandActions& commands_;
    const DesktopColorScheme& desktop_;
    ScrollingMenu menu_;
    ScrollingMenu updateMenu_;
    QSystemTrayIcon icon_;
    TrayPanelColor* panel_;
    std::vector<TrayRow> rows_;
    // The state the rows were made from, which the setup rows read as they come into view.
    std::optional<ShellState> shown_;
    std::optional<TrayLabel> label_;
    std::optional<SetupList> measured_;
    int widestName_ = 0;
};

} // namespace wynfold::ui
