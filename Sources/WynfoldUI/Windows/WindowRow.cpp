/*
 * Draws one window's row by hand inside a button, from the plan last given to present(). present()
 * also passes the tooltip, the accessible name and the enabled state to the widget, then asks for
 * a repaint. The size hints and paintEvent() take their measures from the same fonts and
 * constants, so a change to one of these has to suit both.
 */
#include "WynfoldUI/Windows/WindowRow.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QPainter>

namespace wynfold::ui {
namespace {

constexpr int padding = 11;
constexpr int lineGap = 4;
constexpr int markSize = 16;
constexpr int dotSize = 4;

// Works on its own copy of the colour, so the theme's stays as it was.
QColor withOpacity(QColor color, float opacity) {
    color.setAlphaF(opacity);
    return color;
}

} // namespace

WindowRow::WindowRow(QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The height is fixed to the size hint while the width takes what the list gives.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WindowRow::present(const WindowRowPlan& plan) {
    // An equal plan costs neither a repaint nor new widget properties, so a caller may present on
    // each sync.
    if (plan == plan_)
        return;
    plan_ = plan;
    setToolTip(plainToolTip(plan.title));
    setAccessibleName(qt(plan.accessibleName));
    setEnabled(plan.enabled);
    update();
}

QFont WindowRow::titleFont() const {
    return systemFont(12, QFont::Medium);
}

QFont WindowRow::locationFont() const {
    return systemFont(10);
}

QSize WindowRow::sizeHint() const {
    // Padding above and below plus the gap make 26, to which the two line heights are added: lines
    // of 15 and 12 give a row of 53.
    const int height = 2 * padding + QFontMetrics(titleFont()).height() + lineGap +
                       QFontMetrics(locationFont()).height();
    return {240, height};
}

QSize WindowRow::minimumSizeHint() const {
    return {120, sizeHint().height()};
}

void WindowRow::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so it dims the whole row, the mark included.
    if (!isEnabled())
        painter.setOpacity(0.45);
    // The half pixel puts a one-pixel outline inside the widget: at a width of 100 the line runs
    // from 0.5 to 99.5 and its stroke covers 0 to 100.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (plan_.selected) {
        painter.setPen(QPen(withOpacity(theme.accent, 0.25f), 1));
        painter.setBrush(withOpacity(theme.accent, 0.08f));
        painter.drawRoundedRect(shape, 9, 9);
    }
    // Drawn over the selection and without a brush, so a row that is both chosen and focused keeps
    // its tint inside the ring.
    if (hasFocus()) {
        painter.setPen(QPen(withOpacity(theme.accent, 0.6f), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    }

    // Text column, then at least 4 of space, then the mark.
    const int markLeft = width() - padding - markSize;
    // At a width of 240 the mark starts at 213 and the text gets 198. Below 42 the sum turns
    // negative, hence the floor of 0.
    const int textWidth = std::max(0, markLeft - 4 - padding);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics locationMetrics(locationFont());
    // The dot and the gap before it take 10 from the title, so a long title is cut short early
    // enough to leave the dot clear of the mark.
    const int dotRoom = plan_.showsOnScreenDot ? dotSize + 6 : 0;
    const auto title =
        titleMetrics.elidedText(qt(plan_.title), Qt::ElideRight, std::max(0, textWidth - dotRoom));
    // The box is as wide as the shortened title, not the column, because the dot is placed from
    // its right edge.
    const QRect titleBox(padding, padding, titleMetrics.horizontalAdvance(title),
                         titleMetrics.height());
    painter.setFont(titleFont());
    painter.setPen(theme.primary);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    if (plan_.showsOnScreenDot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.mint);
        // QRect::right() is the last pixel inside the box, one less than its edge. A title 50 wide
        // starting at 11 has its right at 60 and its edge at 61, so the dot at 67 leaves a gap of
        // 6.
        painter.drawEllipse(QRectF(titleBox.right() + 7, titleBox.center().y() - dotSize / 2.0 + 1,
                                   dotSize, dotSize));
    }
    // bottom() is likewise the last pixel inside: a title 15 high starting at 11 ends at 25, and
    // the location starts at 30.
    const QRect locationBox(padding, titleBox.bottom() + 1 + lineGap, textWidth,
                            locationMetrics.height());
    painter.setFont(locationFont());
    painter.setPen(theme.secondary);
    painter.drawText(locationBox, Qt::AlignLeft | Qt::AlignVCenter,
                     locationMetrics.elidedText(qt(plan_.location), Qt::ElideRight, textWidth));

    const auto mark =
        plan_.selected
            ? symbolPixmap("checkmark.circle.fill", theme.accent, markSize, devicePixelRatioF())
            : symbolPixmap("circle", theme.outline, markSize, devicePixelRatioF());
    painter.drawPixmap(markLeft, (height() - markSize) / 2, mark);
}

} // namespace wynfold::ui
