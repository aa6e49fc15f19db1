#include "WynfoldUI/Shell/TrayMenu.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/AppearanceController.h"
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/DesktopColorScheme.h"
#include "WynfoldUI/Kit/ElidedName.h"
#include "WynfoldUI/Kit/KitMenu.h"
#include "WynfoldUI/Kit/MenuPlacement.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TrayImage.h"
#include "WynfoldUI/Shell/CommandActions.h"
#include "WynfoldUI/Shell/ShellActions.h"
#include "WynfoldUI/Shell/ShellState.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

namespace wynfold::ui {

TrayMenu::TrayMenu(WynfoldModel& model, CommandActions& commands, AppearanceController& appearance,
                   const DesktopColorScheme& desktop, QObject* parent)
    : QObject(parent)
    , model_(model)
    , commands_(commands)
    , desktop_(desktop) {
    icon_.setContextMenu(&menu_);
    kitMenu::showOverOtherWindows(menu_);
    menu_.installEventFilter(this);
    // A long name is cut in its row and shown whole in the row's tooltip.
    menu_.setToolTipsVisible(true);
    // Its rows are chosen before it measures itself: as many setups as the room beside the panel
    // holds in one column.
    connect(&menu_, &QMenu::aboutToShow, this, [this] {
        room_ = menuRoom();
        sync(model_);
    });
    // A click opens the menu as well, as it does for the other icons of the tray.
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger)
                    menu_.popup(QCursor::pos());
            });
    connect(&desktop, &DesktopColorScheme::schemeChanged, this, &TrayMenu::drawIcon);
    connect(&appearance, &AppearanceController::schemeChanged, this, [this] {
        // The setup rows' symbols follow the palette.
        rows_.clear();
        sync(model_);
    });
    new ModelSync(model_, this, [this](const WynfoldModel& model) { sync(model); });
}

TrayMenu::~TrayMenu() = default;

bool TrayMenu::eventFilter(QObject* watched, QEvent* event) {
    // The menu has its size and is about to be mapped: the place is still ours to choose.
    if (watched == &menu_ && event->type() == QEvent::Show) {
        placeMenu();
        kitMenu::takeBackdrop(menu_);
    }
    return false;
}

void TrayMenu::placeMenu() {
    const auto icon = icon_.geometry();
    const auto* screen = icon.isValid() ? QGuiApplication::screenAt(icon.center()) : nullptr;
    if (!screen)
        return;
    menu_.move(
        trayMenuPosition(icon, menu_.size(), screen->geometry(), screen->devicePixelRatio()));
}

int TrayMenu::menuRoom() const {
    const auto icon = icon_.geometry();
    const auto* screen = icon.isValid() ? QGuiApplication::screenAt(icon.center())
                                        : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return trayMenuHeight(trayMenuRows(readShellState(model_)));
    const auto available = screen->availableGeometry().height();
    return icon.isValid() ? std::min(available, trayMenuRoom(icon, screen->geometry(),
                                                             screen->devicePixelRatio()))
                          : available;
}

void TrayMenu::show() {
    icon_.show();
}

void TrayMenu::sync(const WynfoldModel& model) {
    const auto state = readShellState(model);
    const auto label = trayLabel(state);
    if (label != label_) {
        label_ = label;
        drawIcon();
    }
    // Built again only when a row changed, so that an open menu keeps its place.
    auto rows = room_ ? trayMenuRowsWithin(state, *room_) : trayMenuRows(state);
    if (rows == rows_)
        return;
    build(menu_, rows);
    rows_ = std::move(rows);
}

void TrayMenu::drawIcon() {
    if (!label_)
        return;
    const auto text = TrayImage::color(desktop_.scheme());
    icon_.setIcon(label_->symbol ? symbolIcon(*label_->symbol, text, text) : TrayImage::icon(text));
    icon_.setToolTip(plainToolTip(label_->accessibleName));
}

void TrayMenu::build(QMenu& menu, const std::vector<TrayRow>& rows) {
    // `clear` leaves submenus alive.
    for (auto* submenu : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete submenu;
    menu.clear();
    const auto colors = ControlColors::of(WynfoldTheme::of(QApplication::palette()));
    for (const auto& row : rows) {
        switch (row.kind) {
        case TrayRow::Kind::command:
            menu.addAction(commands_.trayAction(row.command));
            break;
        case TrayRow::Kind::separator:
            menu.addSeparator();
            break;
        case TrayRow::Kind::text: {
            auto* action = menu.addAction(withoutMnemonics(row.title));
            action->setEnabled(false);
            break;
        }
        case TrayRow::Kind::submenu: {
            auto* submenu = menu.addMenu(withoutMnemonics(row.title));
            submenu->setToolTipsVisible(true);
            submenu->setEnabled(row.enabled);
            build(*submenu, row.rows);
            break;
        }
        case TrayRow::Kind::setup: {
            const auto name = qt(row.title);
            const auto shown = withElidedName(name, name, kitMenu::fontMetrics());
            auto* action = menu.addAction(QString(shown).replace(u'&', QStringLiteral("&&")));
            if (row.symbol)
                action->setIcon(symbolIcon(*row.symbol, colors.menuText, colors.disabledLabel));
            action->setEnabled(row.enabled);
            if (shown != name)
                action->setToolTip(plainToolTip(row.title));
            const auto setupID = *row.setupID;
            auto& shell = commands_.shell();
            if (row.setupAction == TrayRow::SetupAction::restore)
                connect(action, &QAction::triggered, this,
                        [&shell, setupID] { shell.restoreSetup(setupID); });
            else
                connect(action, &QAction::triggered, this,
                        [&shell, setupID] { shell.updateSetup(setupID); });
            break;
        }
        }
    }
}

} // namespace wynfold::ui
