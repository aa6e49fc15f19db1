/*
 * Paints a filled, rounded button with its text at the left and an optional symbol at the right.
 * sizeHint and paintEvent share the padding and symbol constants, so the room asked for and the
 * room drawn in have to change together.
 */
#include "WynfoldUI/Kit/ProminentButton.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QPainter>

namespace wynfold::ui {
namespace {

constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 5 + 4; // 5 around the label, 4 of the button's own bezel
constexpr int symbolSize = 13;

} // namespace

ProminentButton::ProminentButton(const QString& text, std::string trailingSymbol, QWidget* parent)
    : QAbstractButton(parent)
    , trailingSymbol_(std::move(trailingSymbol)) {
    setText(text);
    setFont(systemFont(13, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// An invalid colour brings back the theme's action colour, because paintEvent uses the tint only
// while it is valid.
void ProminentButton::setTint(const QColor& tint) {
    tint_ = tint;
    update();
}

QSize ProminentButton::sizeHint() const {
    const QFontMetrics metrics(font());
    // A text 60 wide asks for 60 + 24 = 84, and for 21 more, 105 in all, with a symbol and the 8
    // that part it from the text.
    const int width = metrics.horizontalAdvance(text()) + 2 * horizontalPadding +
                      (trailingSymbol_.empty() ? 0 : symbolSize + 8);
    return {width, std::max(metrics.height(), symbolSize) + 2 * verticalPadding};
}

void ProminentButton::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    auto fill = tint_.isValid() ? tint_ : theme.action;
    // Being disabled outranks both the tint and the pressed shade.
    if (!isEnabled())
        fill = theme.outline;
    else if (isDown())
        fill = fill.darker(115);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, 7, 7);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(theme.accent, 2));
        // A pen 2 wide, centred 1 inside the frame, keeps the focus ring's outer edge on the
        // fill's edge; the radius drops from 7 to 6 to follow the same corner.
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 6, 6);
    }

    const QColor label = isEnabled() ? QColor(Qt::white) : theme.secondary;
    const QRect inside = rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    painter.setPen(label);
    painter.setFont(font());
    painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (trailingSymbol_.empty())
        return;
    const auto symbol = symbolPixmap(trailingSymbol_, label, symbolSize, devicePixelRatioF());
    // QRect::right() is the last pixel inside, hence the + 1: in a button 100 wide it is 87, so
    // the symbol covers 75 to 87 and leaves the padding of 12.
    painter.drawPixmap(inside.right() - symbolSize + 1, (height() - symbolSize) / 2, symbol);
}

} // namespace wynfold::ui
