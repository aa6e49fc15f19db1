/*
 * Draws the overlay card and decides when it must be drawn again. `present` takes a new state,
 * points the icon transitions at their new targets and calls `runFrames`, which keeps the timer
 * going only while something moves on a visible view; each tick repaints and asks again. Painting
 * works out the eased values from the current time, so a late frame skips ahead instead of slowing
 * the motion. Two clocks are in use: the transitions run on `shown_`, the apps' travel on the
 * clock in the options.
 */
#include "WynfoldUI/Overlay/RestoreOverlayView.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/LineLimitedText.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Overlay/RestoreVantrelGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace wynfold::ui {
namespace {

constexpr qreal cardWidth = 410;
constexpr qreal cardRadius = 24;
constexpr QSizeF vantrelSize(300, 176);
constexpr qreal vantrelTop = 12;
constexpr qreal textSides = 28;
constexpr qreal textBottom = 26;
constexpr qreal textSpacing = 10;
constexpr qreal countTop = 4;
constexpr qreal shadowRadius = 32;
constexpr qreal shadowOffset = 16;
constexpr QSizeF glyphSize(86, 68);
constexpr qreal iconSize = 32;
// Icons are also loaded at this largest size, so that growing one doesn't blur it.
constexpr double activeScale = 1.18;
constexpr double dimmedOpacity = 0.65;
// Just over 1/30 s, so that the animation never draws more than 30 frames a second.
constexpr int framePeriod = 34;

QFont titleFont() {
    return systemFont(21, QFont::DemiBold);
}

// Fast at first, then slowing: half of the time covers 1 - 0.5³ = 0.875 of the way.
double easeOut(double progress) {
    return 1 - std::pow(1 - progress, 3);
}

// Each text gets the room of two lines even when it fills one, so the card's height depends on the
// fonts and not on the state.
qreal twoLines(const QFont& font) {
    return 2 * QFontMetricsF(font).lineSpacing();
}

// A soft shadow in `shadow` below a rounded rectangle: layers that spread outwards, each
// fainter.
void paintShadow(QPainter& painter, const QRectF& card, const QColor& shadow) {
    constexpr int layers = 16;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    for (int layer = layers; layer >= 1; --layer) {
        const qreal spread = shadowRadius * layer / layers;
        // The outermost of the 16 layers spreads by 32 and has a falloff of 1/17, the innermost
        // spreads by 2 and has 16/17. The falloffs add up to 8, so after the factor 2 / 16 the
        // layers' opacities sum to 1, and where all overlap the shadow comes close to the strength
        // of `shadow` itself.
        const auto falloff = 1.0 - static_cast<double>(layer) / (layers + 1);
        painter.setOpacity(falloff * 2 / layers);
        painter.drawRoundedRect(
            card.translated(0, shadowOffset).adjusted(-spread, -spread, spread, spread),
            cardRadius + spread, cardRadius + spread);
    }
    painter.restore();
}

// The pointer is read as a C string, so the text that `symbol` returns has to end in a null
// character.
const char* outcomeSymbol(const std::optional<RestoreOverlayOutcome>& outcome) {
    return outcome ? symbol(*outcome).data() : "rectangle.split.2x2";
}

} // namespace

double RestoreOverlayView::Transition::value(double now) const {
    if (seconds <= 0 || now >= start + seconds)
        return to;
    return from + (to - from) * easeOut(std::max(0.0, now - start) / seconds);
}

RestoreOverlayView::RestoreOverlayView(const RestoreOverlayState& state, Options options,
                                       QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , options_(std::move(options)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Must run before `updateTransitions` below, which may read it for a start time. It counts
    // from construction, not from the moment the view is shown.
    shown_.start();
    frames_.setTimerType(Qt::PreciseTimer);
    frames_.setInterval(framePeriod);
    connect(&frames_, &QTimer::timeout, this, [this] {
        update();
        runFrames();
    });
    loadIcons();
    for (const auto& app : state_.apps)
        iconScales_[qt(app)] = {};
    // With the state as its own predecessor no outcome has changed; the call only sets the
    // targets, such as 1.18 for the active app.
    updateTransitions(state_);
    // The first values stand as they are; only later changes move.
    for (auto& scale : iconScales_)
        scale.seconds = 0;
    iconOpacity_.seconds = 0;
    showAccessibleText();
}

void RestoreOverlayView::present(const RestoreOverlayState& state) {
    // Kept because `updateTransitions` needs the old outcome after `state_` has been replaced.
    const auto previous = state_;
    state_ = state;
    if (previous.apps != state_.apps)
        loadIcons();
    updateTransitions(previous);
    showAccessibleText();
    update();
    runFrames();
}

void RestoreOverlayView::setReduceMotion(bool reduced) {
    reduceMotion_ = reduced;
    // With reduced motion whatever is still moving stands at its end at once.
    if (reduced) {
        // A length of 0 makes `value` return the target and `isRunning` return false.
        arrival_.seconds = 0;
        iconOpacity_.seconds = 0;
        for (auto& scale : iconScales_)
            scale.seconds = 0;
    }
    update();
    runFrames();
}

double RestoreOverlayView::sinceShown() const {
    return static_cast<double>(shown_.nsecsElapsed()) / 1e9;
}

void RestoreOverlayView::retarget(Transition& transition, double to, double seconds) {
    // An unchanged target leaves a running transition alone, so presenting the same state again
    // doesn't restart it.
    if (transition.to == to)
        return;
    const auto now = sinceShown();
    // Starts from the value on show now, so a change of direction halfway doesn't jump: an icon
    // caught at 1.1575 shrinks from there.
    transition = {transition.value(now), to, now, reduceMotion_ ? 0 : seconds};
}

void RestoreOverlayView::updateTransitions(const RestoreOverlayState& previous) {
    const bool outcomeChanged = previous.outcome != state_.outcome;
    const double seconds = outcomeChanged ? 0.3 : 0.24;
    for (const auto& app : state_.apps) {
        // Once there is an outcome no app counts as active, and the enlarged icon returns to its
        // normal size while all of them dim.
        const bool active = state_.activeBundleID == app && !state_.outcome;
        retarget(iconScales_[qt(app)], active ? activeScale : 1, seconds);
    }
    retarget(iconOpacity_, state_.outcome ? dimmedOpacity : 1, 0.3);
}

void RestoreOverlayView::loadIcons() {
    icons_.clear();
    // 32 * 1.18 = 37.76, so 38 pixels at a device pixel ratio of 1 and 76 at 2.
    const int pixels = static_cast<int>(std::ceil(iconSize * activeScale * devicePixelRatioF()));
    // An app whose icon is null gets no entry, which is how `paintVantrel` knows to draw the
    // placeholder.
    for (const auto& app : state_.apps)
        if (auto icon = appIcon(options_.icons, app, pixels); !icon.isNull())
            icons_.insert(qt(app), icon);
}

void RestoreOverlayView::runFrames() {
    const auto now = sinceShown();
    // While a restore runs the apps circle without end, so frames are needed even when no
    // transition runs. After an outcome, or with reduced motion, the timer stops with the last
    // transition.
    bool needed = !reduceMotion_ && !state_.outcome;
    needed = needed || arrival_.isRunning(now) || iconOpacity_.isRunning(now);
    for (const auto& scale : iconScales_)
        needed = needed || scale.isRunning(now);
    if (needed && isVisible())
        frames_.start();
    else
        frames_.stop();
}

std::string overlayAccessibleText(const RestoreOverlayState& state) {
    return state.title + ". " + state.detail + ". " + state.count;
}

void RestoreOverlayView::showAccessibleText() {
    setAccessibleName(qt(overlayAccessibleText(state_)));
}

void RestoreOverlayView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The card grows to its full size each time a panel comes on screen.
    arrival_ = {0.96, 1, sinceShown(), reduceMotion_ ? 0 : 0.4};
    // Qt already counts the widget as visible during its show event, so the timer can start here.
    runFrames();
}

void RestoreOverlayView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    frames_.stop();
}

void RestoreOverlayView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

// Has to match the steps `y` takes in `paintCard`. The fixed parts come to 12 + 176 + 10 + 10 + 4
// + 26 = 238; the six text lines are added to that.
qreal RestoreOverlayView::cardHeight() const {
    return vantrelTop + vantrelSize.height() + twoLines(titleFont()) + textSpacing +
           twoLines(calloutFont()) + textSpacing + countTop + twoLines(captionFont()) + textBottom;
}

QRectF RestoreOverlayView::cardRect() const {
    const auto height = cardHeight();
    return {(width() - cardWidth) / 2, (this->height() - height) / 2, cardWidth, height};
}

void RestoreOverlayView::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Filled before the painter is scaled, so that it covers the whole view while the card is
    // still growing.
    if (options_.translucentBackdrop)
        painter.fillRect(rect(), theme.scrim);
    const auto card = cardRect();
    const auto scale = arrival_.value(sinceShown());
    // Moves the origin to the card's centre and back around the scaling, so the card grows from
    // its middle and not from the view's corner.
    painter.translate(card.center());
    painter.scale(scale, scale);
    painter.translate(-card.center());
    if (options_.translucentBackdrop)
        paintShadow(painter, card, theme.shadow);
    paintCard(painter, theme);
}

void RestoreOverlayView::paintCard(QPainter& painter, const WynfoldTheme& theme) {
    const auto card = cardRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(card, cardRadius, cardRadius);
    if (!options_.translucentBackdrop) {
        // Without a compositor there is no dimmed backdrop and no shadow: an edge of its own
        // keeps the card apart from the white cards of the windows behind it.
        constexpr qreal edge = 2;
        // A pen draws half its width on either side of the path; moving the path in by 1 keeps the
        // whole edge inside the card, and the radius shrinks with it to stay concentric.
        const auto inset = edge / 2;
        painter.setPen(QPen(ControlColors::of(theme).strongBorder, edge));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(inset, inset, -inset, -inset), cardRadius - inset,
                                cardRadius - inset);
    }

    const QRectF vantrel(card.center().x() - vantrelSize.width() / 2, card.top() + vantrelTop,
                         vantrelSize.width(), vantrelSize.height());
    paintVantrel(painter, vantrel, theme);

    const qreal textWidth = cardWidth - 2 * textSides;
    qreal y = vantrel.bottom();
    // Moves `y` on by two lines and a gap however short the text is, so the calls must come in the
    // order the lines stand on the card.
    const auto line = [&](const std::string& text, const QFont& font, const QColor& color,
                          Digits digits) {
        painter.setPen(color);
        drawLineLimitedText(painter, QRectF(card.left() + textSides, y, textWidth, twoLines(font)),
                            qt(text), font, 2, Qt::AlignHCenter, digits);
        y += twoLines(font) + textSpacing;
    };
    line(state_.title, titleFont(), theme.primary, Digits::asDrawn);
    line(state_.detail, calloutFont(), theme.secondary, Digits::asDrawn);
    y += countTop;
    // The count's digits keep one width, so that it stands still as it counts up.
    line(state_.count, captionFont(), theme.secondary, Digits::inCells);
}

void RestoreOverlayView::paintVantrel(QPainter& painter, const QRectF& frame,
                                      const WynfoldTheme& theme) {
    // While no outcome is set the comparison is false, so a running restore has the accent colour
    // too.
    const auto outcome =
        state_.outcome == RestoreOverlayOutcome::restored ? theme.mint : theme.accent;
    const auto centre = frame.center();
    // Taken once per frame and used for both the arc and the icons, so that they stay in step.
    const auto phase =
        vantrel::phase(vantrel::elapsedSeconds(state_, options_.now()), reduceMotion_);

    const auto track = vantrel::trackPoints(centre);
    painter.setBrush(Qt::NoBrush);
    // The glyph is a drawing in the outcome's colour alone, its parts faint or strong by how
    // much they weigh.
    painter.setOpacity(0.28);
    painter.setPen(QPen(outcome, 1));
    painter.drawPolyline(track.data(), static_cast<int>(track.size()));
    painter.setOpacity(1);
    if (!state_.outcome) {
        const auto arc = vantrel::arcPoints(centre, phase);
        QPen pen(theme.accent, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.drawPolyline(arc.data(), static_cast<int>(arc.size()));
    }

    // Comes after the track and before the icons, so an icon that reaches the glyph lies on top of
    // it.
    paintGlyph(painter,
               QRectF(centre - QPointF(glyphSize.width(), glyphSize.height()) / 2, glyphSize),
               outcome, theme);

    const auto now = sinceShown();
    const auto count = state_.apps.size();
    // An app without an icon is the filled app symbol in the outcome's colour; made at its
    // largest once a frame, and only when an app needs it.
    QPixmap placeholder;
    for (std::size_t index = 0; index < count; ++index) {
        const auto id = qt(state_.apps[index]);
        // An app without an entry gets a default transition, whose value is 1. The square is
        // centred on its point, so an icon grows evenly to all sides.
        const auto side = iconSize * iconScales_.value(id).value(now);
        const auto at = vantrel::iconCentre(centre, phase, index, count);
        const QRectF square(at.x() - side / 2, at.y() - side / 2, side, side);
        painter.setOpacity(iconOpacity_.value(now));
        const auto icon = icons_.constFind(id);
        if (icon == icons_.constEnd() && placeholder.isNull())
            placeholder = symbolPixmap("app.fill", outcome,
                                       static_cast<int>(std::ceil(iconSize * activeScale)),
                                       devicePixelRatioF());
        const auto& image = icon != icons_.constEnd() ? *icon : placeholder;
        // The source rectangle is in the pixmap's own pixels, so the whole image is fitted into
        // the square whatever its resolution.
        painter.drawPixmap(square, image, QRectF(image.rect()));
        painter.setOpacity(1);
    }
}

void RestoreOverlayView::paintGlyph(QPainter& painter, const QRectF& frame, const QColor& outcome,
                                    const WynfoldTheme& theme) {
    constexpr qreal radius = 12;
    constexpr qreal border = 1.3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.background);
    painter.drawRoundedRect(frame, radius, radius);
    // The faint opacities set from here on end at `restore`, so the symbol below is drawn at full
    // strength.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(0.6);
    painter.setPen(QPen(outcome, border));
    const auto inset = border / 2;
    painter.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), radius - inset,
                            radius - inset);

    // The title bar: three dots, then a hairline across the glyph.
    constexpr qreal padding = 8;
    constexpr qreal dot = 3;
    painter.setOpacity(0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(outcome);
    // Each dot is 3 wide with a gap of 3, so they start 8, 14 and 20 from the left edge.
    for (int index = 0; index < 3; ++index)
        painter.drawEllipse(
            QRectF(frame.left() + padding + index * (dot + 3), frame.top() + padding, dot, dot));
    const qreal barBottom = frame.top() + padding + dot + padding;
    painter.setOpacity(0.18);
    painter.fillRect(QRectF(frame.left(), barBottom, frame.width(), 1), outcome);
    painter.restore();

    // The symbol between a gap of at least 3 below the bar and 7 above the bottom.
    const int size = state_.outcome ? 27 : 22;
    const qreal top = barBottom + 1 + 3;
    const qreal bottom = frame.bottom() - 7;
    // Measured from the glyph's top, the bar ends at 19 and the symbol's room runs from 23 to 61.
    // A symbol of 22 starts at (23 + 61 - 22) / 2 = 31, one of 27 at 28.5; `toRect` then rounds to
    // whole coordinates.
    const QRectF square(frame.center().x() - size / 2.0, (top + bottom - size) / 2, size, size);
    painter.drawPixmap(square.toRect(), symbolPixmap(outcomeSymbol(state_.outcome), outcome, size,
                                                     devicePixelRatioF()));
}

} // namespace wynfold::ui
