/*
 * Shows one Desktop as a clickable tile and opens a popover listing its apps. present() stores the
 * Desktop, derives a plan from it and refills child widgets that were created once in the
 * constructor. A click leads to showApps(), which builds a new popover from the stored Desktop.
 * popover_ links the two paths: while it is set no second list opens, and present() replaces the
 * open list when the Desktop has changed.
 */
#include "WynfoldUI/Home/HomeDesktopTile.h"

#include "WynfoldUI/Home/HomeStyle.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/HomeAppIcon.h"
#include "WynfoldUI/Kit/Popover.h"
#include "WynfoldUI/Kit/QtText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

namespace wynfold::ui {
namespace {

// The number of icon slots a tile creates; icons in the plan beyond this number are not drawn.
constexpr int tileIcons = 4;
constexpr int popoverWidth = 290;
constexpr int popoverListHeight = 320;

// The page the tile is on, in global coordinates: the popover stays over it, off the sidebar.
QRect pageArea(const QWidget& tile) {
    // The walk goes on to the top without stopping at a match, so the outermost scroll area wins,
    // and the window serves if there is none. Taking the viewport leaves the scroll bars out of
    // the area.
    const QWidget* page = tile.window();
    for (const auto* parent = tile.parentWidget(); parent; parent = parent->parentWidget())
        if (const auto* scroll = qobject_cast<const QScrollArea*>(parent))
            page = scroll->viewport();
    return {page->mapToGlobal(QPoint(0, 0)), page->size()};
}

// The 5 × 5 mint dot of the current Desktop.
class CurrentDot final : public QWidget {
public:
    explicit CurrentDot(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(5, 5);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(WynfoldTheme::of(palette()).mint);
        painter.drawEllipse(QRectF(rect()));
    }
};

// The list of a Desktop's apps, opened under its tile and closed by any click outside it.
class AppsPopover final : public Popover {
public:
    AppsPopover(const HomeDesktop& desktop, QWidget& tile)
        : Popover(tile, 20) {
        setFixedWidth(popoverWidth);
        auto* column = content();
        column->setSpacing(16);
        column->addWidget(styledLabel("Desktop " + std::to_string(desktop.index), headlineFont(),
                                      TextRole::primary, this));

        // Created without a parent because setWidget() below hands it to the scroll area, which
        // then owns it.
        auto* list = new QWidget();
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(12);
        for (const auto& app : desktop.apps)
            rows->addWidget(appRow(app, list));
        auto* scroll = new QScrollArea(this);
        scroll->setWidget(list);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->viewport()->setAutoFillBackground(false);
        // setWidget() switches the list's background filling on, so this has to come after it;
        // otherwise the list would paint over the popover's own background.
        list->setAutoFillBackground(false);
        // A short list gets just the height it needs, and a long one scrolls. If rows are 28 high,
        // three need 3 × 28 + 2 × 12 = 108, while nine would need 348 and are held to 320.
        scroll->setFixedHeight(std::min(list->sizeHint().height(), popoverListHeight));
        column->addWidget(scroll);
    }

private:
    static QWidget* appRow(const HomeApp& app, QWidget* parent) {
        auto* row = new QWidget(parent);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        layout->addWidget(new HomeAppIcon(app.bundleID, 28, row));
        auto* name = styledLabel(app.name, calloutFont(), TextRole::primary, row);
        name->setMinimumWidth(0);
        layout->addWidget(name, 1);
        layout->addSpacing(12);
        layout->addWidget(
            styledLabel(std::to_string(app.windowCount), captionFont(), TextRole::secondary, row));
        // The row's name for assistive technology joins what is drawn as separate pieces.
        row->setAccessibleName(qt(appRowLabel(app)));
        return row;
    }
};

} // namespace

HomeDesktopTile::HomeDesktopTile(QWidget* parent)
    : QAbstractButton(parent)
    , title_(styledLabel("", captionFont(QFont::DemiBold), TextRole::primary, this))
    , dot_(new CurrentDot(this))
    , extra_(styledLabel("", systemFont(10, QFont::Medium), TextRole::secondary, this))
    , counts_(styledLabel("", systemFont(10), TextRole::secondary, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(6);
    titleRow->addWidget(title_);
    titleRow->addStretch();
    titleRow->addWidget(dot_, 0, Qt::AlignVCenter);
    column->addLayout(titleRow);

    // The fixed height keeps the row's place even when no icon is shown, so the counts line does
    // not move up on an empty Desktop.
    auto* iconRow = new QWidget(this);
    iconRow->setFixedHeight(28);
    auto* icons = new QHBoxLayout(iconRow);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->setSpacing(4);
    // The slots are made once with an empty id and reused; present() fills and shows as many as it
    // needs.
    for (int index = 0; index < tileIcons; ++index) {
        icons_.push_back(new HomeAppIcon("", 26, iconRow));
        icons->addWidget(icons_.back());
    }
    icons->addWidget(extra_);
    icons->addStretch();
    column->addWidget(iconRow);
    column->addWidget(counts_);
    // Mouse events pass through the labels and icons to the button itself, so a click anywhere on
    // the tile counts. The loop has to follow the creation of the children; a popover made later
    // keeps its own mouse handling.
    for (auto* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(this, &QAbstractButton::clicked, this, &HomeDesktopTile::showApps);
}

void HomeDesktopTile::present(const HomeDesktop& desktop) {
    // Compared before desktop_ is overwritten, since afterwards the two would be equal.
    const bool changed = desktop != desktop_;
    desktop_ = desktop;
    plan_ = desktopTilePlan(desktop);
    title_->setText(plan_.title);
    dot_->setVisible(plan_.isCurrent);
    // With two icons in the plan, slots 0 and 1 are filled and shown, and slots 2 and 3 are
    // hidden.
    for (std::size_t index = 0; index < icons_.size(); ++index) {
        const bool shown = index < plan_.icons.size();
        icons_[index]->setVisible(shown);
        if (shown)
            icons_[index]->setBundleID(plan_.icons[index].bundleID);
    }
    extra_->setVisible(plan_.extra.has_value());
    extra_->setText(plan_.extra.value_or(""));
    counts_->setText(plan_.counts);
    setEnabled(plan_.enabled);
    setCursor(plan_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(plainToolTip(plan_.toolTip));
    setAccessibleName(qt(plan_.accessibleName));
    // An open list follows the Desktop it shows; a Desktop left without apps closes it.
    if (popover_ && changed) {
        // Closing deletes it later; the tile forgets it now.
        std::exchange(popover_, nullptr)->close();
        // showApps() returns early while popover_ is set, so reopening depends on the exchange
        // above. It reads desktop_ and plan_, which already hold the new Desktop.
        if (plan_.enabled)
            showApps();
    }
    update();
}

std::vector<HomeAppIcon*> HomeDesktopTile::shownIcons() const {
    std::vector<HomeAppIcon*> shown;
    // isHidden() reflects only what was set on the icon itself, so the answer is right even while
    // the tile or its window is not on screen.
    for (auto* icon : icons_)
        if (!icon->isHidden())
            shown.push_back(icon);
    return shown;
}

void HomeDesktopTile::showApps() {
    // A disabled button sends no clicks, but the check also covers direct calls. The second
    // condition keeps a single list open per tile.
    if (!plan_.enabled || popover_)
        return;
    auto* popover = new AppsPopover(desktop_, *this);
    popover_ = popover;
    popover->showBeside(pageArea(*this));
}

void HomeDesktopTile::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool current = plan_.isCurrent;
    painter.setPen(QPen(current ? theme.mintEdge : theme.tileEdge, 1));
    painter.setBrush(current ? theme.mintWash : theme.background);
    // With the outline centred half a pixel inside the widget, a radius of 9.5 gives its outer
    // edge a radius of 10.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9.5, 9.5);
}

} // namespace wynfold::ui
