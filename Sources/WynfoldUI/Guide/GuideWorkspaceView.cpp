/*
 * Turns the plan from workspacePlan() into nested widgets: a block per screen, a grid of Desktop
 * tiles in it, and a row per app in each tile. The helpers build from the outside in, each giving
 * its widget the enclosing one as parent, so deleting a screen block removes everything below it.
 * present() is the way in: it reduces the plan to a string, compares that with the last one and
 * replaces all blocks when they differ. Blocks are never updated in place.
 */
#include "WynfoldUI/Guide/GuideWorkspaceView.h"

#include "WynfoldUI/Guide/GuideWorkspacePlan.h"
#include "WynfoldUI/Kit/HomeAppIcon.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/RoundedFill.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr int desktopsPerRow = 3;

// A rounded block in one of the theme's quiet fills.
class Tile final : public QWidget {
public:
    // A surface tile is the larger block of a screen; the other kind is a Desktop's tile inside
    // it, with a different fill and a smaller corner radius.
    Tile(bool surface, QWidget* parent)
        : QWidget(parent)
        , surface_(surface) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = WynfoldTheme::of(palette());
        fillRoundedShape(*this, surface_ ? theme.surface : theme.field, surface_ ? 16 : 10);
    }

private:
    bool surface_;
};

// The caller must add the returned row to a layout; the parent already owns it.
QWidget* appRow(const WorkspaceApp& app, bool isPreview, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new HomeAppIcon(app.bundleID, 22, row));
    auto* text = new QVBoxLayout();
    text->setSpacing(0);
    auto* name = new PlainLabel(app.name, row);
    name->setFont(calloutFont(QFont::DemiBold));
    text->addWidget(name);
    auto* count = new PlainLabel(workspaceAppCount(app.windowCount, isPreview), row);
    count->setFont(captionFont());
    useSecondaryText(count);
    text->addWidget(count);
    layout->addLayout(text, 1);
    return row;
}

QWidget* desktopTile(const WorkspaceDesktop& desktop, bool isPreview, QWidget* parent) {
    auto* tile = new Tile(false, parent);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);
    auto* title = new PlainLabel("Desktop " + std::to_string(desktop.index), tile);
    title->setFont(captionFont(QFont::DemiBold));
    useSecondaryText(title);
    column->addWidget(title);
    for (const auto& app : desktop.apps)
        column->addWidget(appRow(app, isPreview, tile));
    // Tiles in one grid row share the height of the tallest, and the stretch keeps a shorter
    // tile's apps at its top.
    column->addStretch();
    return tile;
}

QWidget* screenBlock(const WorkspaceScreen& screen, bool isPreview, QWidget* parent) {
    auto* block = new Tile(true, parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(18, 14, 18, 18);
    column->setSpacing(12);
    auto* title =
        new PlainLabel(screen.connected ? screen.name : screen.name + " · not connected", block);
    title->setFont(headlineFont());
    column->addWidget(title);
    auto* grid = new QGridLayout();
    grid->setSpacing(10);
    int position = 0;
    for (const auto& desktop : screen.desktops) {
        // The place follows the running count, not the Desktop's index: the fifth tile has
        // position 4 and goes to row 1, column 1. Desktops 1 and 5 sit side by side if none lies
        // between them.
        grid->addWidget(desktopTile(desktop, isPreview, block), position / desktopsPerRow,
                        position % desktopsPerRow);
        ++position;
    }
    // All three columns get equal stretch even when some are empty, so a lone Desktop does not
    // spread over the whole block.
    for (int column = 0; column < desktopsPerRow; ++column)
        grid->setColumnStretch(column, 1);
    column->addLayout(grid);
    return block;
}

// Everything the blocks show has to go in here, or a change to it would not cause a rebuild. A
// preview of one connected screen with two windows of an app on Desktop 1 starts with "p|", then
// the screen's name, "+#1/", the app's ID and name, and ends in 2.
std::string fingerprint(const std::vector<WorkspaceScreen>& screens, bool isPreview) {
    std::string text = isPreview ? "p" : "s";
    for (const auto& screen : screens) {
        text += "|" + screen.name + (screen.connected ? "+" : "-");
        for (const auto& desktop : screen.desktops) {
            text += "#" + std::to_string(desktop.index);
            for (const auto& app : desktop.apps)
                text += "/" + app.bundleID + "\x1f" + app.name + "\x1f" +
                        std::to_string(app.windowCount);
        }
    }
    return text;
}

} // namespace

GuideWorkspaceView::GuideWorkspaceView(QWidget* parent)
    : QWidget(parent)
    , column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
}

void GuideWorkspaceView::present(const SavedSetup& setup,
                                 const std::vector<SavedScreen>& connectedScreens, bool isPreview) {
    const auto screens = workspacePlan(setup, connectedScreens);
    auto shown = fingerprint(screens, isPreview);
    // Leaving early keeps the present widgets, which avoids flicker and needless work when the
    // model syncs without a visible change.
    if (shown == shown_)
        return;
    shown_ = std::move(shown);
    // takeAt() hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both are deleted here.
    while (auto* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& screen : screens)
        column_->addWidget(screenBlock(screen, isPreview, this));
}

} // namespace wynfold::ui
