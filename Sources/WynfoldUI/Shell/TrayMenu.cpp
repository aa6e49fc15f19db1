/*
 * Runs the tray icon and its menu. Model changes, a new colour scheme and the opening of the menu
 * all lead to one sync, which reads the shell state, redraws the icon if its label changed and
 * rebuilds the entries only if their content did. Opening works out the place from the icon, the
 * screen and the work area, or from the pointer. Choosing an entry runs a shared command action
 * or, for a setup, calls the shell with that setup's ID.
 */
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
#include "WynfoldUI/Kit/TrayPanelColor.h"
#include "WynfoldUI/Kit/X11Display.h"
#include "WynfoldUI/Shell/CommandActions.h"
#include "WynfoldUI/Shell/ShellActions.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

namespace wynfold::ui {
namespace {

// Where the menu opens: beside the panel that holds the icon when the tray tells where the icon
// is, else at the pointer; on the icon's screen, the whole menu in view.
struct TrayPlace {
    QRect icon; // invalid when the tray does not tell
    QRect screen;
    QRect workArea;
    qreal devicePixelRatio = 1;
    QPoint pointer;

    // Gathers everything about the place in one go, so that the height allowed and the position
    // chosen later rest on the same screen and pointer.
    static TrayPlace now(const QSystemTrayIcon& trayIcon) {
        TrayPlace place{.icon = trayIcon.geometry(), .pointer = QCursor::pos()};
        const auto* screen = place.icon.isValid() ? QGuiApplication::screenAt(place.icon.center())
                                                  : QGuiApplication::screenAt(place.pointer);
        // The icon's centre or the pointer may lie on no screen; the primary screen stands in.
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return place;
        place.screen = screen->geometry();
        // The window manager's own word, which Qt does not pass on for every screen of several.
        const auto area = ui::workArea();
        // The reported area is cut to this screen, as it may reach over several. If nothing of it
        // lies here, the screen's own available area is used instead.
        place.workArea = area ? area->intersected(place.screen) : screen->availableGeometry();
        if (place.workArea.isEmpty())
            place.workArea = screen->availableGeometry();
        place.devicePixelRatio = screen->devicePixelRatio();
        // An icon that does not touch the chosen screen, as can happen after falling back to the
        // primary one, is dropped. `room` and `at` then both take the pointer's branch.
        if (!place.icon.intersects(place.screen))
            place.icon = {};
        return place;
    }

    // The height the menu may take; without an icon that is the whole work area, or 0 when none is
    // known.
    int room() const {
        if (icon.isValid())
            return trayMenuRoom(icon, screen, workArea, devicePixelRatio);
        return workArea.isValid() ? workArea.height() : 0;
    }

    QPoint at(QSize size) const {
        if (icon.isValid())
            return trayMenuPosition(icon, size, screen, workArea, devicePixelRatio);
        if (!workArea.isValid())
            return pointer;
        // Moves the menu back into the work area. With an area from 0 to 1920, a menu 300 wide and
        // the pointer at 1800, x becomes 1620. The inner `max` keeps the upper bound from falling
        // below the lower one, which `std::clamp` does not allow; a menu larger than the area
        // starts at its left or top edge.
        return {
            std::clamp(pointer.x(), workArea.x(),
                       std::max(workArea.x(), workArea.x() + workArea.width() - size.width())),
            std::clamp(pointer.y(), workArea.y(),
                       std::max(workArea.y(), workArea.y() + workArea.height() - size.height()))};
    }
};

} // namespace

// Connects the sources of change to `sync` and `drawIcon`. Clearing the rows on a new scheme makes
// the comparison in `sync` fail, so that the entries are rebuilt though the model is the same.
TrayMenu::TrayMenu(WynfoldModel& model, CommandActions& commands, AppearanceController& appearance,
                   const DesktopColorScheme& desktop, QObject* parent)
    : QObject(parent)
    , model_(model)
    , commands_(commands)
    , desktop_(desktop)
    , panel_(new TrayPanelColor(icon_, desktop, this)) {
    // Its rows are read again as it opens, whatever the model said last.
    connect(&menu_, &ScrollingMenu::aboutToShow, this, [this] { sync(model_); });
    // A click opens the menu, whichever button the tray reports, as it does for the other icons
    // of the tray.
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::Context)
                    open();
            });
    connect(panel_, &TrayPanelColor::inkChanged, this, &TrayMenu::drawIcon);
    connect(&appearance, &AppearanceController::schemeChanged, this, [this] {
        // The setup rows' symbols follow the palette.
        rows_.clear();
        sync(model_);
    });
    new ModelSync(model_, this, [this](const WynfoldModel& model) { sync(model); });
}

TrayMenu::~TrayMenu() = default;

void TrayMenu::show() {
    icon_.show();
    panel_->look();
}

void TrayMenu::open() {
    // A second click while the menu is up must not move or reopen it.
    if (menu_.isVisible())
        return;
    // The panel may have changed its look since the icon was drawn.
    panel_->look();
    const auto place = TrayPlace::now(icon_);
    // The menu's size is not known here, so it gets a function that turns a size into a position.
    // The place is captured by value and does not depend on this call's local variable.
    menu_.open([place](QSize size) { return place.at(size); }, place.room());
}

void TrayMenu::sync(const WynfoldModel& model) {
    auto state = readShellState(model);
    const auto label = trayLabel(state);
    if (label != label_) {
        label_ = label;
        drawIcon();
    }
    // Made again only when a row changed, so that an open menu keeps its highlighted row.
    auto rows = trayMenuRows(state);
    // The rows describe the setups only as one run, so a renamed setup or another current setup
    // may leave them equal; both are compared separately. Other changes of state, if they alter no
    // row, leave the menu alone.
    if (shown_ && rows == rows_ && state.setups == shown_->setups &&
        state.currentSetupID == shown_->currentSetupID)
        return;
    rows_ = std::move(rows);
    // Must be set before the entries are made, since `setupRun` and `widestName` read the setups
    // from `shown_`. The state is moved from here on.
    shown_ = std::move(state);
    menu_.setEntries(entries(rows_));
}

void TrayMenu::drawIcon() {
    // A change of ink can arrive before the first sync has given a label; that sync draws the icon
    // itself.
    if (!label_)
        return;
    const auto ink = panel_->ink();
    icon_.setIcon(label_->symbol ? TrayImage::symbol(*label_->symbol, ink) : TrayImage::icon(ink));
    icon_.setToolTip(plainToolTip(label_->accessibleName));
}

int TrayMenu::widestName() {
    if (!shown_)
        return 0;
    // The width is measured again only for a different list. The restore run and the update run
    // can thus share one measurement.
    if (measured_ && *measured_ == shown_->setups)
        return widestName_;
    const auto metrics = kitMenu::fontMetrics();
    int widest = 0;
    // Past the readable width a name is cut, so no wider one need be looked for.
    for (const auto& setup : shown_->setups) {
        widest = std::max(widest, metrics.horizontalAdvance(qt(setup.name)));
        if (widest >= readableNameWidth)
            break;
    }
    measured_ = shown_->setups;
    // The name that ended the loop may be wider than the limit, so the result is cut back to it.
    widestName_ = std::min(widest, readableNameWidth);
    return widestName_;
}

// Describes the setups as a count and callbacks by index rather than as ready items. The callbacks
// hold their own copy of the state, so an index still means the setup that was listed even after
// `shown_` is replaced. `shown_` must be set on entry. Icon space is kept only in the restore run,
// and only while there is a current setup.
ScrollingMenu::Run TrayMenu::setupRun(const TrayRow& row) {
    const auto& state = *shown_;
    const auto action = row.setupAction;
    const auto colors = ControlColors::of(WynfoldTheme::of(QApplication::palette()));
    return {.count = static_cast<int>(state.setups.size()),
            .item =
                [state, action, colors](int index) {
                    const auto setup = traySetupRow(state, static_cast<std::size_t>(index), action);
                    const auto name = qt(setup.title);
                    // The full name is offered as a tooltip only if it had to be cut; the
                    // comparison with the uncut name tells.
                    const auto shown = withElidedName(name, name, kitMenu::fontMetrics());
                    return ScrollingMenu::Item{
                        .text = shown,
                        .icon = setup.symbol ? symbolIcon(*setup.symbol, colors.menuText,
                                                          colors.disabledLabel)
                                             : QIcon(),
                        .toolTip = shown != name ? plainToolTip(setup.title) : QString(),
                        .accessibleName = qt(setup.accessibleName)};
                },
            .choose =
                [state, action, &shell = commands_.shell()](int index) {
                    const auto id = state.setups[static_cast<std::size_t>(index)].id;
                    if (action == TrayRow::SetupAction::restore)
                        shell.restoreSetup(id);
                    else
                        shell.updateSetup(id);
                },
            .enabled = row.enabled,
            .textWidth = widestName(),
            .icons = action == TrayRow::SetupAction::restore && state.currentSetupID.has_value()};
}

// Turns planned rows into menu entries in the same order, calling itself for the rows of a
// submenu.
std::vector<ScrollingMenu::Entry> TrayMenu::entries(const std::vector<TrayRow>& rows) {
    std::vector<ScrollingMenu::Entry> entries;
    for (const auto& row : rows) {
        switch (row.kind) {
        case TrayRow::Kind::command:
            entries.emplace_back(commands_.trayAction(row.command));
            break;
        case TrayRow::Kind::separator:
            entries.emplace_back(ScrollingMenu::Separator{});
            break;
        case TrayRow::Kind::text:
            entries.emplace_back(ScrollingMenu::Text{qt(row.title)});
            break;
        case TrayRow::Kind::setups:
            entries.emplace_back(setupRun(row));
            break;
        case TrayRow::Kind::setup:
            // The plan makes single setup rows only through `traySetupRow`.
            break;
        case TrayRow::Kind::submenu:
            // There is a single `updateMenu_`, so a plan may hold only one submenu: a second would
            // replace the entries of the first, and both would point to the same menu.
            updateMenu_.setEntries(this->entries(row.rows));
            entries.emplace_back(ScrollingMenu::Submenu{
                .title = qt(row.title), .enabled = row.enabled, .menu = &updateMenu_});
            break;
        }
    }
    return entries;
}

} // namespace wynfold::ui
