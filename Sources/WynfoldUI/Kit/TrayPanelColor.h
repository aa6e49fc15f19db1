// The ink of the tray icon for the panel it stands on, which need not follow the desktop's
// colour scheme (a dark panel beside light windows is common): the colour the tray asks symbolic
// icons to take, where it names one (_NET_SYSTEM_TRAY_COLORS); else one chosen from the panel's
// own colour, read from the screen where the icon stands, the icon's own strokes aside; the
// outlined ink only where neither can be had (no tray that tells where the icon is, or a panel
// on which no colour reads everywhere).
#pragma once

#include "WynfoldUI/Kit/TrayImage.h"

#include <QObject>
#include <QTimer>

class QSystemTrayIcon;

namespace wynfold::ui {

class DesktopColorScheme;

class TrayPanelColor final : public QObject {
    Q_OBJECT

public:
    TrayPanelColor(const QSystemTrayIcon& icon, const DesktopColorScheme& desktop,
                   QObject* parent = nullptr);

    const TrayInk& ink() const { return ink_; }
    // Reads the panel again, now and, until the tray tells where the icon is, a few times more.
    void look();

    // The colours of `screen` (a picture of what the tray shows where the icon stands) that the
    // icon's own picture `drawn`, laid over it as the tray lays it, leaves uncovered, a pixel
    // around its strokes aside.
    static std::vector<QColor> panelColors(const QImage& screen, const QImage& drawn);

Q_SIGNALS:
    // Fires when `ink` takes a new value.
    void inkChanged();

private:
    void read();

    const QSystemTrayIcon& icon_;
    const DesktopColorScheme& desktop_;
    TrayInk ink_;
    QTimer again_;
    int looksLeft_ = 0;
};

} // namespace wynfold::ui
