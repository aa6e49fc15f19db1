/*
 * Shows a RestoreOverlayView in a window as large as its screen and animates that window's
 * opacity. The constructor only prepares the hidden window; open() shows it. Both fade directions
 * pass through fade(), which cancels the previous fade first, so a replaced fade never reports its
 * end. RestoreOverlayScreenPanel controls the window through a QPointer, so its calls do nothing
 * once the window has been deleted.
 */
#include "WynfoldUI/Overlay/RestoreOverlayWindow.h"

#include "WynfoldUI/Overlay/X11OverlayHints.h"

#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRegion>
#include <QScreen>

namespace wynfold::ui {

RestoreOverlayWindow::RestoreOverlayWindow(QScreen& screen, const RestoreOverlayState& state,
                                           RestoreOverlayView::Options options, bool reduceMotion)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint)
    , translucent_(options.translucentBackdrop)
    , reduceMotion_(reduceMotion) {
    setObjectName(QString::fromUtf8(identifier));
    setWindowTitle(QString::fromUtf8(title));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground, translucent_);
    setFocusPolicy(Qt::NoFocus);
    // The move empties options, so translucent_ is read from it earlier, in the initializer list.
    // The view has to exist before the first resize event, which lays it out.
    view_ = new RestoreOverlayView(state, std::move(options), this);
    view_->setReduceMotion(reduceMotion);

    setScreen(&screen);
    setGeometry(screen.geometry());
    // Comes last because asking for the window's id creates the native window, which by then has
    // its flags, translucency and geometry.
    markOnEveryWorkspace(*this);
}

void RestoreOverlayWindow::open() {
    // Set before show(), so that the window does not flash at full opacity.
    setWindowOpacity(0);
    show();
    fade(1, reduceMotion_ ? 0.1 : 0.25, {});
}

void RestoreOverlayWindow::fadeOut(double seconds, std::function<void()> faded) {
    fade(0, seconds, std::move(faded));
}

// No start value is set, so the animation begins at the current opacity: a fade-out that
// interrupts a fade-in at 0.4 runs from 0.4 to 0 without a jump.
void RestoreOverlayWindow::fade(double to, double seconds, std::function<void()> faded) {
    stopFading();
    fading_ = new QPropertyAnimation(this, "windowOpacity", this);
    fading_->setDuration(static_cast<int>(seconds * 1000));
    fading_->setEndValue(to);
    // Queued, so that what waits for the fade never runs inside the call that asked for it; the
    // token drops a fade that was stopped after it had finished.
    if (faded)
        connect(
            fading_, &QPropertyAnimation::finished, this,
            [this, token = fadeToken_, faded = std::move(faded)] {
                if (token == fadeToken_)
                    faded();
            },
            Qt::QueuedConnection);
    fading_->start(QAbstractAnimation::DeleteWhenStopped);
}

void RestoreOverlayWindow::stopFading() {
    // Raised even when no animation is left: a finished fade with token 4 may still have its call
    // queued, and token 5 turns that call into nothing.
    ++fadeToken_;
    if (!fading_)
        return;
    fading_->disconnect(this);
    fading_->stop();
}

void RestoreOverlayWindow::setReduceMotion(bool reduced) {
    reduceMotion_ = reduced;
    view_->setReduceMotion(reduced);
}

void RestoreOverlayWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The view gets its size first, since cutToCard() takes the card's place from it.
    view_->setGeometry(rect());
    if (!translucent_)
        cutToCard();
}

void RestoreOverlayWindow::cutToCard() {
    QPainterPath card;
    card.addRoundedRect(view_->cardRect(), 24, 24);
    setMask(QRegion(card.toFillPolygon().toPolygon()));
}

RestoreOverlayScreenPanel::RestoreOverlayScreenPanel(RestoreOverlayWindow* window)
    : window_(window) {}

RestoreOverlayScreenPanel::~RestoreOverlayScreenPanel() {
    if (!window_)
        return;
    // Drops a waiting callback, which could otherwise run after this panel is gone.
    window_->stopFading();
    window_->hide();
    window_->deleteLater();
}

std::uint32_t RestoreOverlayScreenPanel::windowID() const {
    return window_ ? static_cast<std::uint32_t>(window_->winId()) : 0;
}

void RestoreOverlayScreenPanel::present(const RestoreOverlayState& state) {
    if (window_)
        window_->view().present(state);
}

void RestoreOverlayScreenPanel::fadeOut(platform::Duration duration, std::function<void()> faded) {
    if (window_)
        window_->fadeOut(platform::inSeconds(duration), std::move(faded));
}

} // namespace wynfold::ui
