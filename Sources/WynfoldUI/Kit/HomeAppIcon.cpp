/*
 * Draws the icon a cache holds for a bundle ID, or a placeholder. Lookups happen only when the
 * widget is shown or already visible; painting just uses the result held in icon_. An empty icon_
 * means the placeholder, and also that lookUpIfMissing() may try again.
 */
#include "WynfoldUI/Kit/HomeAppIcon.h"

#include "WynfoldUI/Kit/AppIconSource.h"
#include "WynfoldUI/Kit/SavedAppIconCache.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QPainter>

namespace wynfold::ui {

// A cache passed in is held by reference and must outlive the widget.
HomeAppIcon::HomeAppIcon(std::string bundleID, int size, QWidget* parent, SavedAppIconCache* cache)
    : QWidget(parent)
    , bundleID_(std::move(bundleID))
    , cache_(cache ? *cache : SavedAppIconCache::shared()) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HomeAppIcon::setBundleID(std::string bundleID) {
    if (bundleID == bundleID_) {
        lookUpIfMissing();
        return;
    }
    bundleID_ = std::move(bundleID);
    // Dropped at once, so the previous app's icon is never painted under the new ID.
    icon_.reset();
    if (isVisible())
        lookUp();
    update();
}

void HomeAppIcon::lookUpIfMissing() {
    if (!icon_ && isVisible())
        lookUp();
}

void HomeAppIcon::showEvent(QShowEvent* event) {
    lookUp();
    QWidget::showEvent(event);
}

void HomeAppIcon::lookUp() {
    icon_ = cache_.image(bundleID_);
    update();
}

void HomeAppIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (icon_) {
        // Scaled to fit either way: a small window icon grows to the size asked for.
        const auto pixmap = icon_->pixmap(size(), devicePixelRatioF());
        // In a 40-pixel square, a 32 by 16 pixmap grows to 40 by 20 and is drawn 10 pixels down,
        // centred.
        const auto fitted =
            pixmap.deviceIndependentSize().scaled(QSizeF(size()), Qt::KeepAspectRatio);
        painter.drawPixmap(
            QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                   fitted),
            pixmap, QRectF(pixmap.rect()));
        return;
    }
    const auto placeholder =
        placeholderAppIcon(width(), devicePixelRatioF(), WynfoldTheme::of(palette()).secondary);
    painter.drawPixmap(rect(), placeholder);
}

} // namespace wynfold::ui
