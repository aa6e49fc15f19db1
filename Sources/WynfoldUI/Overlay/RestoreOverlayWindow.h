// One overlay panel as a window: frameless over its whole screen, above ordinary windows and on
// every workspace, out of taskbars, never focused, and transparent for input, so every click
// reaches the windows below. It fades in when shown and out when asked. Without a compositor
// only the card is drawn: the window's shape is cut to it, since the backdrop would be opaque.
#pragma once

#include "Wynfold/Overlay/RestoreOverlayPanel.h"
#include "WynfoldUI/Overlay/RestoreOverlayView.h"

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class QScreen;

namespace wynfold::ui {

class RestoreOverlayWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* identifier = "wynfold.restore-overlay";
    static constexpr const char* title = "Wynfold restore progress";

    RestoreOverlayWindow(QScreen& screen, const RestoreOverlayState& state,
                         RestoreOverlayView::Options options, bool reduceMotion);

    RestoreOverlayView& view() const { return *view_; }
    // Shows the window and fades it in: 0.25 s, or 0.1 s with reduced motion.
    void open();
    // Fades the window out over `seconds`, then runs `faded`.
    void fadeOut(double seconds, std::function<void()> faded);
    // Stops a fade without running what waits for it.
    void stopFading();
    void setReduceMotion(bool reduced);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fade(double to, double seconds, std::function<void()> faded);
    void cutToCard();

    RestoreOverlayView* view_;
    bool translucent_;
    bool reduceMotion_;
    QPointer<QPropertyAnimation> fading_;
    std::uint64_t fadeToken_ = 0;
};

// A panel for the overlay controller. Ending it hides its window at once and deletes it once the
// event loop is back, so a window is never deleted inside one of its own signals.
class RestoreOverlayScreenPanel final : public RestoreOverlayPanel {
public:
    explicit RestoreOverlayScreenPanel(RestoreOverlayWindow* window);
    ~RestoreOverlayScreenPanel() override;

    std::uint32_t windowID() const override;
    void present(const RestoreOverlayState& state) override;
    void fadeOut(platform::Duration duration, std::function<void()> faded) override;

    RestoreOverlayWindow* window() const { return window_; }

private:
    QPointer<RestoreOverlayWindow> window_;
};

} // namespace wynfold::ui
