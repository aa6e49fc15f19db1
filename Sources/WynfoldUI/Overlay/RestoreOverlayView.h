// What each overlay panel shows: the screen dimmed, and in its centre a card with the setup's
// apps circling a window glyph and three lines of text, drawn with QPainter. While a restore
// runs the apps travel clockwise, one turn every 18 s, at no more than 30 frames a second; the
// outcome stops them. The view reads only the state it is given and takes no input.
#pragma once

#include "Wynfold/Overlay/RestoreOverlayState.h"
#include "WynfoldUI/Kit/AppIconSource.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

namespace wynfold::ui {

// What a screen reader reads of the card: its three lines as they stand, joined by ". ".
std::string overlayAccessibleText(const RestoreOverlayState& state);

class RestoreOverlayView final : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<platform::Instant()>;

    struct Options {
        AppIconSource icons;
        Clock now;                       // the clock the state's times are on
        bool translucentBackdrop = true; // false without a compositor: the card alone
    };

    RestoreOverlayView(const RestoreOverlayState& state, Options options,
                       QWidget* parent = nullptr);

    void present(const RestoreOverlayState& state);
    void setReduceMotion(bool reduced);
    const RestoreOverlayState& state() const { return state_; }

    // The card's rectangle in the view.
    QRectF cardRect() const;
    // Whether the frame timer runs now.
    bool isAnimating() const { return frames_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A value easing out from `from` to `to` over `seconds`, begun at `start` on the view's
    // own timer.
    struct Transition {
        double from = 1;
        double to = 1;
        double start = 0;
        double seconds = 0;
        double value(double now) const;
        bool isRunning(double now) const { return now < start + seconds; }
    };

    double sinceShown() const;
    void retarget(Transition& transition, double to, double seconds);
    void updateTransitions(const RestoreOverlayState& previous);
    void loadIcons();
    void runFrames();
    void showAccessibleText();
    void paintCard(QPainter& painter, const WynfoldTheme& theme);
    void paintVantrel(QPainter& painter, const QRectF& frame, const WynfoldTheme& theme);
    void paintGlyph(QPainter& painter, const QRectF& frame, const QColor& outcome,
                    const WynfoldTheme& theme);
    qreal cardHeight() const;

    RestoreOverlayState state_;
    Options options_;
    bool reduceMotion_ = false;
    QElapsedTimer shown_;
    Transition arrival_{0.96, 1, 0, 0.4};
    QHash<QString, Transition> iconScales_;
    Transition iconOpacity_;
    QHash<QString, QPixmap> icons_;
    QTimer frames_;
};

} // namespace wynfold::ui
