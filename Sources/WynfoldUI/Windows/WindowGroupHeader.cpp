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

WindowGroupHeader::WindowGroupHeader(QWidget* parent)
    : QWidget(parent)
    , image_(new QLabel(this))
    , name_(new ElidedLabel(1, this))
    , count_(new PlainLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(9);
    image_->setFixedSize(iconSize, iconSize);
    image_->setScaledContents(true);
    row->addWidget(image_);
    name_->setFont(systemFont(12, QFont::DemiBold));
    row->addWidget(name_, 1);
    count_->setFont(systemFont(10));
    useSecondaryText(count_);
    row->addWidget(count_);
    followTheme(this, [this](const WynfoldTheme&) {
        if (presented_)
            drawIcon();
    });
}

void WindowGroupHeader::present(const WindowGroupPlan& plan) {
    name_->setText(plan.appName);
    count_->setText(plan.windowCount);
    if (presented_ && plan.icon == icon_)
        return;
    presented_ = true;
    icon_ = plan.icon;
    drawIcon();
}

std::string WindowGroupHeader::appName() const {
    return utf8(name_->text());
}

std::string WindowGroupHeader::windowCount() const {
    return utf8(count_->text());
}

void WindowGroupHeader::drawIcon() {
    auto pixmap = icon_ ? appIconPixmap(*icon_, iconSize, devicePixelRatioF()) : QPixmap();
    if (pixmap.isNull())
        pixmap = symbolPixmap("app", WynfoldTheme::of(palette()).secondary, iconSize,
                              devicePixelRatioF());
    image_->setPixmap(pixmap);
}

} // namespace wynfold::ui
