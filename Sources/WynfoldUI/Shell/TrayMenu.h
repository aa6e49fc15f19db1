// The tray icon with its menu: the rows of the tray menu plan, built again whenever they change,
// its command rows the app's command actions, and the icon drawn for the panel (trays do not tint),
// or the restore's symbol while a restore runs. The menu opens beside the
// panel that holds the icon, wherever the click was, in one column that the room beside the panel
// holds.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Shell/TrayMenuPlan.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace wynfold::ui {

class AppearanceController;
class CommandActions;
class DesktopColorScheme;

class TrayMenu final : public QObject {
    Q_OBJECT

public:
    // The menu takes the app's appearance, as its other windows do; the icon stands on the
    // panel, which takes the `desktop`'s scheme.
    TrayMenu(WynfoldModel& model, CommandActions& commands, AppearanceController& appearance,
             const DesktopColorScheme& desktop, QObject* parent = nullptr);
    ~TrayMenu() override;

    void show();
    QSystemTrayIcon& icon() { return icon_; }
    QMenu& menu() { return menu_; }
    const std::vector<TrayRow>& rows() const { return rows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync(const WynfoldModel& model);
    // Moves the opening menu beside the icon, when the tray tells where the icon is.
    void placeMenu();
    // The height the opening menu has beside the panel, on the screen it opens on.
    int menuRoom() const;
    void drawIcon();
    void build(QMenu& menu, const std::vector<TrayRow>& rows);

    WynfoldModel& model_;
    CommandActions& commands_;
    const DesktopColorScheme& desktop_;
    QMenu menu_;
    QSystemTrayIcon icon_;
    std::vector<TrayRow> rows_;
    std::optional<TrayLabel> label_;
    // The room the menu had when it last opened.
    std::optional<int> room_;
};

} // namespace wynfold::ui
