#include "WynfoldUI/Kit/SavedAppIconCache.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Storage/FileReading.h"

#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

namespace wynfold::ui {
namespace {

// An app icon file is small; a larger file (or a device at the path) is not read.
constexpr std::size_t iconFileLimit = 4u << 20;
// The side an SVG icon is drawn at once; views draw it smaller.
constexpr int svgSide = 256;
// The window icon size asked for: the views show icons of up to 28 points, at twice the scale.
constexpr int windowIconSize = 64;

std::optional<QImage> svgImage(const QByteArray& bytes) {
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid())
        return std::nullopt;
    QImage image(svgSide, svgSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    auto size = renderer.defaultSize().scaled(svgSide, svgSide, Qt::KeepAspectRatio);
    if (size.isEmpty())
        size = QSize(svgSide, svgSide);
    renderer.render(
        &painter,
        QRectF(QPointF((svgSide - size.width()) / 2.0, (svgSide - size.height()) / 2.0), size));
    return image;
}

std::optional<QIcon> iconFromFile(const std::string& path) {
    const auto bytes = readWholeFile(path, iconFileLimit);
    if (!bytes || !bytes.value())
        return std::nullopt;
    const auto data = QByteArray::fromStdString(**bytes);
    // A vector icon is drawn large once; read as an image it would keep its small default size.
    if (path.ends_with(".svg") || path.ends_with(".svgz")) {
        const auto drawn = svgImage(data);
        return drawn ? std::optional(QIcon(QPixmap::fromImage(*drawn))) : std::nullopt;
    }
    const auto image = QImage::fromData(data);
    if (image.isNull())
        return std::nullopt;
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

AppIconSource savedAppIcons(SavedAppIconCache* cache) {
    return [cache](const std::string& bundleID, int size) {
        auto& icons = cache ? *cache : SavedAppIconCache::shared();
        const auto icon = icons.image(bundleID);
        return icon ? icon->pixmap(QSize(size, size)) : QPixmap();
    };
}

std::optional<QIcon> iconNamed(const std::string& name) {
    if (name.starts_with('/'))
        return iconFromFile(name);
    // A theme name is a plain name; a path in it could lead the theme lookup out of the theme.
    if (name.empty() || name.find('/') != std::string::npos || name.starts_with('.'))
        return std::nullopt;
    auto icon = QIcon::fromTheme(QString::fromStdString(name));
    if (icon.isNull())
        return std::nullopt;
    return icon;
}

SavedAppIconCache::SavedAppIconCache(IconNames iconNames, WindowIcons windowIcons)
    : iconNames_(std::move(iconNames))
    , windowIcons_(std::move(windowIcons)) {}

SavedAppIconCache& SavedAppIconCache::shared() {
    static SavedAppIconCache cache;
    return cache;
}

SavedAppIconCache::IconNames SavedAppIconCache::iconNamesOf(WynfoldModel& model) {
    return [model = QPointer<WynfoldModel>(&model)](
               const std::string& appID) -> std::optional<std::string> {
        if (!model)
            return std::nullopt;
        const auto icon = model->engine().backend().workspace().applicationIcon(appID);
        return icon ? std::optional(icon->name) : std::nullopt;
    };
}

void SavedAppIconCache::showIconsOf(WynfoldModel& model) {
    iconNames_ = iconNamesOf(model);
    windowIcons_ = windowIconsOf(model);
}

SavedAppIconCache::WindowIcons SavedAppIconCache::windowIconsOf(WynfoldModel& model) {
    return [model =
                QPointer<WynfoldModel>(&model)](const std::string& appID) -> std::optional<QImage> {
        if (!model)
            return std::nullopt;
        auto& windowList = model->engine().backend().windowList();
        for (const auto& window : model->picture().windows()) {
            if (window.bundleID != appID)
                continue;
            const auto icon = windowList.copyWindowIcon(window.id, windowIconSize);
            if (!icon || icon->width <= 0 || icon->height <= 0 ||
                icon->pixels.size() != std::size_t(icon->width) * std::size_t(icon->height))
                continue;
            // The platform's pixels are 0xAARRGGBB words with straight alpha, as Qt's ARGB32.
            return QImage(reinterpret_cast<const uchar*>(icon->pixels.data()), icon->width,
                          icon->height, icon->width * 4, QImage::Format_ARGB32)
                .copy();
        }
        return std::nullopt;
    };
}

std::optional<QIcon> SavedAppIconCache::image(const std::string& appID) {
    if (appID.empty())
        return std::nullopt;
    if (const auto found = images_.find(appID); found != images_.end())
        return found->second;
    std::optional<QIcon> icon;
    if (const auto name = iconNames_ ? iconNames_(appID) : std::nullopt)
        icon = iconNamed(*name);
    if (!icon && windowIcons_)
        if (const auto image = windowIcons_(appID); image && !image->isNull())
            icon = QIcon(QPixmap::fromImage(*image));
    if (icon)
        images_.emplace(appID, *icon);
    return icon;
}

} // namespace wynfold::ui
