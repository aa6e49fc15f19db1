#include "WynfoldUI/Kit/TrayPanelColor.h"

#include "WynfoldUI/Kit/DesktopColorScheme.h"
#include "WynfoldUI/Kit/X11Display.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>

namespace wynfold::ui {
namespace {

// How often, and how far apart, the panel is looked at after the icon is shown: a tray embeds a
// new icon and paints around it a moment later.
constexpr int looksAfterShowing = 20;
constexpr int lookInterval = 250;

} // namespace

TrayPanelColor::TrayPanelColor(const QSystemTrayIcon& icon, const DesktopColorScheme& desktop,
                               QObject* parent)
    : QObject(parent)
    , icon_(icon)
    , desktop_(desktop)
    , ink_(TrayImage::inkOn({}, std::nullopt, desktop.scheme())) {
    again_.setInterval(lookInterval);
    connect(&again_, &QTimer::timeout, this, [this] {
        read();
        if (--looksLeft_ <= 0)
            again_.stop();
    });
    connect(&desktop, &DesktopColorScheme::schemeChanged, this, &TrayPanelColor::look);
}

void TrayPanelColor::look() {
    looksLeft_ = looksAfterShowing;
    read();
    if (looksLeft_ > 0)
        again_.start();
    else
        again_.stop();
}

std::vector<QColor> TrayPanelColor::panelColors(const QImage& screen, const QImage& drawn) {
    std::vector<QColor> colors;
    const auto covered = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (drawn.rect().contains(x + dx, y + dy) &&
                    qAlpha(drawn.pixel(x + dx, y + dy)) > 0)
                    return true;
        return false;
    };
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (!covered(x, y))
                colors.push_back(screen.pixelColor(x, y));
    return colors;
}

void TrayPanelColor::read() {
    std::vector<QColor> panel;
    const auto place = icon_.geometry();
    if (auto* screen = place.isValid() ? QGuiApplication::screenAt(place.center()) : nullptr) {
        const auto local = place.translated(-screen->geometry().topLeft());
        const auto shown =
            screen->grabWindow(0, local.x(), local.y(), local.width(), local.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        // The icon as the tray paints it: its picture for that size, centred.
        QImage drawn(place.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            icon_.icon().paint(&painter, drawn.rect());
        }
        if (shown.size() == place.size())
            panel = panelColors(shown, drawn);
        // Stop looking once the icon is known to stand on the panel.
        if (!panel.empty())
            looksLeft_ = 0;
    }
    auto ink = TrayImage::inkOn(panel, trayForegroundColor(), desktop_.scheme());
    if (ink == ink_)
        return;
    ink_ = std::move(ink);
    Q_EMIT inkChanged();
}

} // namespace wynfold::ui
