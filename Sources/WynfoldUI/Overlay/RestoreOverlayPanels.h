// The overlay panels on the app's screens: one window per screen Qt knows, in its order, each
// drawing the overlay with the app icons given and following the desktop's reduce-motion
// choice. The shell installs it on the model's overlay controller.
#pragma once

#include "Wynfold/Overlay/RestoreOverlayPanel.h"
#include "WynfoldUI/Overlay/RestoreOverlayView.h"

#include <QObject>
#include <QPointer>
#include <vector>

namespace wynfold::ui {

class ReduceMotion;
class RestoreOverlayWindow;

class RestoreOverlayPanels final : public QObject, public RestoreOverlayPanelFactory {
    Q_OBJECT

public:
    RestoreOverlayPanels(ReduceMotion& reduceMotion, AppIconSource icons,
                         RestoreOverlayView::Clock now, QObject* parent = nullptr);
    // Closes the windows its panels left behind.
    ~RestoreOverlayPanels() override;

    std::vector<std::unique_ptr<RestoreOverlayPanel>>
    openPanels(const RestoreOverlayState& state) override;

    // The windows of the panels open now.
    std::vector<RestoreOverlayWindow*> windows() const;

private:
    ReduceMotion& reduceMotion_;
    AppIconSource icons_;
    RestoreOverlayView::Clock now_;
    std::vector<QPointer<RestoreOverlayWindow>> windows_;
};

} // namespace wynfold::ui
