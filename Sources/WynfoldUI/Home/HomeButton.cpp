/*
 * Draws a push button entirely by itself in one of three looks. sizeHint() and paintEvent() work
 * from the same text width, symbol size and gap, so a change to one measure has to reach both or
 * the content no longer fits. Hover is tracked in hovered_ by the enter and leave events; together
 * with the pressed and enabled states it selects the colours at paint time.
 */
#include "WynfoldUI/Home/HomeButton.h"

#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"

#include <QPainter>

namespace wynfold::ui {
namespace {

constexpr int symbolGap = 6;

int heightOf(HomeButton::Size size) {
    return size == HomeButton::Size::regular ? 30 : 24;
}

// A plain button has no frame, so its text starts right at the widget's edge and lines up with
// text around it.
int paddingOf(HomeButton::Look look, HomeButton::Size size) {
    if (look == HomeButton::Look::plain)
        return 0;
    return size == HomeButton::Size::regular ? 14 : 10;
}

} // namespace

HomeButton::HomeButton(std::string_view title, Style style, QWidget* parent)
    : QPushButton(qt(title), parent)
    , style_(std::move(style)) {
    // The style's own font survives only for a plain button; the other looks overwrite it. This
    // has to precede setFont(), since the size hint measures with the widget's font.
    if (style_.look != Look::plain)
        style_.font =
            style_.size == Size::regular ? calloutFont(QFont::Medium) : captionFont(QFont::Medium);
    setFont(style_.font);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// For a plain button the symbol grows with the font: a line height of 17 gives a symbol of 14.
int HomeButton::symbolSize() const {
    return style_.look == Look::plain ? fontMetrics().height() - 3
                                      : (style_.size == Size::regular ? 15 : 13);
}

// For a regular bordered button with a symbol and a text 60 wide, the width is 60 + 2 × 14 + 15 +
// 6 = 109 and the height 30.
QSize HomeButton::sizeHint() const {
    int width = fontMetrics().horizontalAdvance(text()) + 2 * paddingOf(style_.look, style_.size);
    if (style_.symbol)
        width += symbolSize() + symbolGap;
    const int height =
        style_.look == Look::plain ? fontMetrics().height() + 2 : heightOf(style_.size);
    return {width, height};
}

void HomeButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QPushButton::enterEvent(event);
}

void HomeButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QPushButton::leaveEvent(event);
}

// The disabled state is tested first, so hovering cannot change a disabled button. Among plain
// buttons, pressed (0.6) wins over hovered (0.8).
QColor HomeButton::textColor(const WynfoldTheme& theme) const {
    QColor color;
    switch (style_.look) {
    case Look::prominent:
        color = Qt::white;
        break;
    case Look::bordered:
        color = theme.primary;
        break;
    case Look::plain:
        color = style_.plainColor(theme);
        break;
    }
    if (!isEnabled())
        return faded(color, style_.look == Look::prominent ? 0.7 : 0.4);
    if (style_.look == Look::plain && (hovered_ || isDown()))
        return faded(color, isDown() ? 0.6 : 0.8);
    return color;
}

void HomeButton::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of half a pixel centres the 1-pixel outline on whole pixels, which keeps its
    // straight edges sharp.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool active = isEnabled() && (hovered_ || isDown());
    if (style_.look == Look::prominent) {
        QColor fill = theme.action;
        if (!isEnabled())
            fill = faded(fill, 0.45);
        else if (isDown())
            fill = fill.darker(115);
        else if (hovered_)
            fill = fill.lighter(112);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(frame, 7, 7);
    } else if (style_.look == Look::bordered) {
        painter.setPen(QPen(faded(theme.primary, isEnabled() ? 0.16 : 0.08), 1));
        painter.setBrush(faded(theme.primary, isDown() ? 0.12 : (active ? 0.08 : 0.045)));
        painter.drawRoundedRect(frame, 7, 7);
    }
    // The ring's centre line lies 1.5 inside the widget and its pen is 2 wide, so it covers 0.5 to
    // 2.5 and is not clipped at the edge.
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        painter.setPen(QPen(faded(theme.accent, 0.7), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 6, 6);
    }

    const auto color = textColor(theme);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int symbol = style_.symbol ? symbolSize() : 0;
    const int content = textWidth + (style_.symbol ? symbol + symbolGap : 0);
    // At its hinted width of 109, the button above has content of 60 + 15 + 6 = 81, so x starts at
    // 14, which is the padding. A wider button keeps the content centred.
    int x = (width() - content) / 2;
    // Draws at the current x and then moves x on, so a leading symbol pushes the text to the
    // right: from 14 to 14 + 15 + 6 = 35.
    const auto drawSymbol = [&] {
        const auto pixmap = symbolPixmap(*style_.symbol, color, symbol, devicePixelRatioF());
        painter.drawPixmap(QRect(x, (height() - symbol) / 2, symbol, symbol), pixmap);
        x += symbol + symbolGap;
    };
    if (style_.symbol && style_.symbolSide == SymbolSide::leading)
        drawSymbol();
    painter.setPen(color);
    const QRect textBox(x, 0, textWidth, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
    if (style_.underlined) {
        // This is the baseline of vertically centred text: for a height of 18, an ascent of 13 and
        // a descent of 3 it is 14, and the dotted line runs at 16.5.
        const double baseline = (height() + fontMetrics().ascent() - fontMetrics().descent()) / 2.0;
        painter.setPen(QPen(faded(color, 0.5), 1, Qt::DotLine));
        painter.drawLine(QPointF(x, baseline + 2.5), QPointF(x + textWidth, baseline + 2.5));
    }
    // Only a trailing symbol still uses x; the leading one was drawn before the text.
    x += textWidth + symbolGap;
    if (style_.symbol && style_.symbolSide == SymbolSide::trailing)
        drawSymbol();
}

} // namespace wynfold::ui
