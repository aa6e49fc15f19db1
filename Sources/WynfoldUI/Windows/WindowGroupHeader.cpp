/*
 * Shows one app group's icon, name and window count, filled in by present, which may be called
 * again with a new plan. The texts are set on each call, but the icon is looked up again only when
 * its source changes or the theme does. The icon name and app id are kept for that, so a theme
 * change can redraw without a plan.
 */
#include "WynfoldUI/Windows/WindowGroupHeader.h"

#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/SavedAppIconCache.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QHBoxLayout>
#include <QIcon>

namespace wynfold::ui {
namespace {

constexpr int iconSize = 24;

} // namespace

QPixmap appIconPixmap(const AppIcon& icon, int size, qreal devicePixelRatio) {
    // The same guarded lookup as every other app icon: a bounded image file or a theme name.
    const auto found = iconNamed(icon.name);
    return found ? found->pixmap(QSize(size, size), devicePixelRatio) : QPixmap();
}

WindowGroupHeader::WindowGroupHeader(QWidget* parent, AppIconSource icons)
    : QWidget(parent)
    , icons_(icons ? std::move(icons) : savedAppIcons())
    , image_(new QLabel(this))
    , name_(new ElidedLabel(1, this))
    , count_(new PlainLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(9);
    image_->setFixedSize(iconSize, iconSize);
    // Whatever size of pixmap a lookup returns, it is fitted to the fixed square.
    image_->setScaledContents(true);
    row->addWidget(image_);
    name_->setFont(systemFont(12, QFont::DemiBold));
    row->addWidget(name_, 1);
    count_->setFont(systemFont(10));
    useSecondaryText(count_);
    row->addWidget(count_);
    followTheme(this, [this](const WynfoldTheme&) {
        // Before the first present there is no group whose icon could be drawn.
        if (presented_)
            drawIcon();
    });
}

void WindowGroupHeader::present(const WindowGroupPlan& plan) {
    name_->setText(plan.appName);
    count_->setText(plan.windowCount);
    // A group without a bundle id is keyed by its process: no icon of the cache is its own.
    const auto appID = plan.id.starts_with("pid:") ? std::string() : plan.id;
    // Without presented_, a first plan that has no icon and a "pid:" id would equal the initial
    // empty fields, and the header would stay without a picture.
    if (presented_ && plan.icon == icon_ && appID == appID_)
        return;
    presented_ = true;
    icon_ = plan.icon;
    appID_ = appID;
    drawIcon();
}

std::string WindowGroupHeader::appName() const {
    return utf8(name_->text());
}

std::string WindowGroupHeader::windowCount() const {
    return utf8(count_->text());
}

void WindowGroupHeader::drawIcon() {
    // The icon source is asked in device pixels: 24 at a ratio of 1.5 gives 36. The two fallbacks
    // take the logical size and the ratio separately.
    const int pixels = static_cast<int>(iconSize * devicePixelRatioF());
    auto pixmap = appIcon(icons_, appID_, pixels);
    if (pixmap.isNull() && icon_)
        pixmap = appIconPixmap(*icon_, iconSize, devicePixelRatioF());
    if (pixmap.isNull())
        pixmap = symbolPixmap("app", WynfoldTheme::of(palette()).secondary, iconSize,
                              devicePixelRatioF());
    image_->setPixmap(pixmap);
}

} // namespace wynfold::ui
