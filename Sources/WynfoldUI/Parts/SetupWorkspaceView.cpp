/*
 * Turns a setup into a plan of sections and builds nested widgets from it: a section per screen, a
 * grid of cards in each section, and a grid of app tiles in each card. The wording, counts and
 * restore targets come ready from setupWorkspacePlan, so the widgets here only lay out and paint.
 * The view keeps the plan it last built and compares a new one with it, which decides between
 * leaving the widgets alone and replacing them all. The painted widgets look up the theme from
 * their palette on each paint and store no colours.
 */
#include "WynfoldUI/Parts/SetupWorkspaceView.h"

#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/HomeAppIcon.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WorkspaceGrid.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/SymbolView.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// The row starts without a parent; the addLayout call that takes it in makes the outer layout its
// owner, so each caller must add it to one.
QHBoxLayout* row(int spacing) {
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The number of an app's saved windows on its icon: accent digits on a surface capsule.
class CountBadge final : public QWidget {
public:
    CountBadge(std::int64_t count, QWidget* parent)
        : QWidget(parent)
        , text_(QLocale().toString(static_cast<qlonglong>(count))) {
        setFont(systemFont(10, QFont::Bold));
        // Five pixels of room on each side of the digits, but never narrower than the height of
        // 18. Digits 7 pixels wide would need 17 and get 18, which makes a circle; digits 21
        // pixels wide get 31, a longer capsule.
        const int width = std::max(18, fontMetrics().horizontalAdvance(text_) + 10);
        setFixedSize(width, 18);
        // Lets the mouse reach the widgets under the badge.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = WynfoldTheme::of(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the one-pixel outline inside the widget, where a pen centred
        // on the outer edge would be cut in half. The shape is then 17 high, and half of that as
        // radius rounds the ends fully.
        const auto shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = shape.height() / 2;
        painter.setBrush(theme.surface);
        painter.setPen(QPen(theme.accentEdge, 1));
        painter.drawRoundedRect(shape, radius, radius);
        painter.setPen(theme.text(TextRole::accent));
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

// One app on a saved Desktop: its icon, with a count badge from two windows on, and its name on
// at most two lines in a fixed-height frame, so that every tile of a row is as tall.
class SavedAppTile final : public QWidget {
public:
    SavedAppTile(const SavedAppTilePlan& plan, QWidget* parent)
        : QWidget(parent) {
        constexpr int iconSize = 38, iconPadding = 5, nameHeight = 30;
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(7);
        auto* iconBox = new QWidget(this);
        // The padding leaves the badge room to overhang the icon: the box is 38 + 2 * 5 = 48
        // pixels square.
        iconBox->setFixedSize(iconSize + 2 * iconPadding, iconSize + 2 * iconPadding);
        auto* icon = new HomeAppIcon(plan.bundleID, iconSize, iconBox);
        icon->move(iconPadding, iconPadding);
        if (plan.showsBadge()) {
            auto* badge = new CountBadge(plan.windowCount, iconBox);
            // Bottom right corner of the box. A badge 18 wide sits at 30, 30 and ends at 48, five
            // pixels past the icon. It is created after the icon and so is stacked above it. Its
            // width can be read here because its constructor has already fixed its size.
            badge->move(iconBox->width() - badge->width(), iconBox->height() - badge->height());
        }
        column->addWidget(iconBox, 0, Qt::AlignHCenter);
        auto* name = new ElidedLabel(2, this);
        name->setFont(captionFont());
        name->setAlignment(Qt::AlignHCenter);
        name->setText(plan.appName);
        // Holds the height even for a name of one line, so the icons and names of neighbouring
        // tiles stay level.
        name->setFixedHeight(nameHeight);
        column->addWidget(name);
        setToolTip(plainToolTip(plan.toolTip()));
        // The tool tip may add the reopen commands below the summary; the accessible name is the
        // summary alone.
        setAccessibleName(qt(plan.summary));
    }
};

// One saved Desktop: its number and window count over a rule, and a grid of its apps.
class SavedDesktopCard final : public Card {
public:
    SavedDesktopCard(const SavedDesktopCardPlan& plan, QWidget* parent)
        : Card({.fill = &WynfoldTheme::background,
                .edge = Card::Edge{&WynfoldTheme::cardEdge},
                .radius = 14},
               {.padding = 16}, parent) {
        content()->setSpacing(16);
        auto* header = row(9);
        header->addWidget(
            new SymbolView("rectangle.on.rectangle", 13, &WynfoldTheme::accent, this));
        header->addWidget(
            styledLabel(plan.title, calloutFont(QFont::DemiBold), TextRole::primary, this));
        header->addStretch();
        header->addWidget(styledLabel(plan.windows, captionFont(), TextRole::secondary, this));
        content()->addLayout(header);
        // Rule is declared further down, which works because a constructor's body is compiled with
        // the whole class known.
        content()->addWidget(new Rule(this));
        // The grid gets a widget of its own, which is also the parent of the tiles, so the card's
        // column treats all the apps as one item.
        auto* tiles = new QWidget(this);
        auto* grid = new WorkspaceGrid(72, 12, WorkspaceGrid::unlimitedColumns, tiles);
        for (const auto& app : plan.apps)
            grid->addWidget(new SavedAppTile(app, tiles));
        content()->addWidget(tiles);
        // Takes up spare height below the tiles, so that a card stretched taller than its contents
        // keeps them at the top.
        content()->addStretch();
        setAccessibleName(qt(plan.accessibleName));
    }

private:
    class Rule final : public QWidget {
    public:
        explicit Rule(QWidget* parent)
            : QWidget(parent) {
            setFixedHeight(1);
        }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter(this).fillRect(rect(), WynfoldTheme::of(palette()).cardEdge);
        }
    };
};

// The saved screen's symbol on a soft mint square.
class ScreenSymbol final : public QWidget {
public:
    ScreenSymbol(const std::string& symbol, QWidget* parent)
        : QWidget(parent) {
        setFixedSize(42, 42);
        auto* image = new SymbolView(symbol, 23, &WynfoldTheme::mint, this);
        // Centres the symbol by hand, as there is no layout here: (42 - 23) / 2 gives 9 in whole
        // pixels. SymbolView fixes its size when constructed, so its width is already right.
        image->move((width() - image->width()) / 2, (height() - image->height()) / 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, WynfoldTheme::of(palette()).mintTint);
    }
};

// Builds the widget tree for one screen. Every part is a descendant of the returned widget, so
// deleting that widget removes the whole section; the caller still has to place it in a layout.
QWidget* section(const SavedScreenSectionPlan& plan, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* header = row(12);
    header->addWidget(new ScreenSymbol(plan.symbol, widget), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout();
    lines->setSpacing(4);
    lines->addWidget(
        styledLabel(plan.name, calloutFont(QFont::DemiBold), TextRole::primary, widget));
    lines->addWidget(styledLabel(plan.counts, captionFont(), TextRole::secondary, widget));
    // Without a target the row is left out altogether, so no empty line or lone arrow remains
    // under the counts.
    if (plan.target) {
        auto* target = row(5);
        target->addWidget(
            new SymbolView("arrow.turn.down.right", 11, &WynfoldTheme::secondary, widget));
        target->addWidget(styledLabel(*plan.target, captionFont(), TextRole::secondary, widget), 1);
        lines->addLayout(target);
    }
    header->addLayout(lines, 1);
    column->addLayout(header);

    auto* cards = new QWidget(widget);
    auto* grid = new WorkspaceGrid(270, 14, WorkspaceGrid::unlimitedColumns, cards);
    for (const auto& desktop : plan.desktops)
        grid->addWidget(new SavedDesktopCard(desktop, cards));
    column->addWidget(cards);
    return widget;
}

} // namespace

SetupWorkspaceView::SetupWorkspaceView(QWidget* parent)
    : QWidget(parent)
    , column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(24);
}

// Delegates first so that the column exists by the time present fills it.
SetupWorkspaceView::SetupWorkspaceView(const SavedSetup& setup,
                                       const std::vector<SavedScreen>& connectedScreens,
                                       SetupWorkspaceKind kind, QWidget* parent)
    : SetupWorkspaceView(parent) {
    present(setup, connectedScreens, kind);
}

// Compares finished plans, not setups, so a change that doesn't alter what is shown leaves the
// existing widgets in place. A first plan without sections equals the initial empty list and also
// returns early.
void SetupWorkspaceView::present(const SavedSetup& setup,
                                 const std::vector<SavedScreen>& connectedScreens,
                                 SetupWorkspaceKind kind) {
    auto sections = setupWorkspacePlan(setup, connectedScreens, kind);
    if (sections == sections_)
        return;
    sections_ = std::move(sections);
    // takeAt gives up only the layout item, and deleting an item does not delete its widget, so
    // both are deleted. The widgets go at once, so pointers into old sections must not be kept
    // across a call.
    while (auto* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Reads the member, since the local list has been moved from.
    for (const auto& plan : sections_)
        column_->addWidget(section(plan, this));
}

} // namespace wynfold::ui
