/*
 * Measures and paints a push button by its role, size, title and symbol. sizeHint() and
 * paintEvent() add up the same parts, so a change to symbolSize(), padding() or symbolGap has to
 * suit both. The text is stored with "&" doubled, and title() gives the form that is measured and
 * drawn. The busy spinner is a child widget: painting only leaves room for it, and placeSpinner()
 * moves it there whenever the title, the button's size or the busy state changes.
 */
#include "WynfoldUI/Kit/Button.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Spinner.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"

#include <QEvent>
#include <QPainter>

namespace wynfold::ui {
namespace {

constexpr double radius = 7;

QFont fontOf(Button::Size size) {
    switch (size) {
    case Button::Size::small:
        return captionFont(QFont::Medium);
    case Button::Size::regular:
        return calloutFont(QFont::Medium);
    case Button::Size::large:
        return headlineFont();
    }
    return calloutFont(QFont::Medium);
}

} // namespace

int Button::plainSymbolSize(const QFontMetrics& title) {
    return title.height() - 3;
}

int Button::heightOf(Size size) {
    switch (size) {
    case Size::small:
        return 24;
    case Size::regular:
        return 30;
    case Size::large:
        return 36;
    }
    return 30;
}

Button::Button(std::string_view title, Style style, QWidget* parent)
    : QPushButton(parent)
    , style_(std::move(style)) {
    // This reads style_ through followShape(), so style_ has to be set first.
    setTitle(title);
    setFont(style_.role == Role::plain && style_.font ? *style_.font : fontOf(style_.size));
    setCursor(Qt::PointingHandCursor);
    // In a dialog an auto-default button takes over Return when it gets the focus. With this off,
    // setDefault() alone decides, which AlertDialog counts on.
    setAutoDefault(false);
    setSizePolicy(style_.fillsWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
}

void Button::setTitle(std::string_view title) {
    setText(withoutMnemonics(title));
    followShape();
    placeSpinner();
}

void Button::setBusy(bool busy) {
    // A repeated setBusy(true) keeps the running spinner instead of replacing it.
    if (busy == isBusy())
        return;
    delete spinner_;
    spinner_ = busy ? new Spinner(14, this) : nullptr;
    if (spinner_) {
        // Clicks on the spinner reach the button beneath it.
        spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child made after its parent is on screen stays hidden until it is shown.
        spinner_->show();
    }
    // sizeHint() changes by the spinner's room: 15 + 6 = 21 pixels for a regular bordered button
    // with a title and no symbol. The layout may react later or leave the size alone, so the
    // spinner is placed now as well as in resizeEvent().
    updateGeometry();
    placeSpinner();
}

// Repeats the centring in paintEvent(). On a regular bordered button 120 wide with a 60 pixel
// title, the room is 15 + 6 = 21 and the content starts at (120 - 60 - 21) / 2 = 19; the title is
// then painted at 40.
void Button::placeSpinner() {
    if (!spinner_)
        return;
    const int room = symbolSize() + symbolGap;
    const int left = (width() - fontMetrics().horizontalAdvance(title()) - room) / 2;
    spinner_->move(left + (symbolSize() - spinner_->width()) / 2,
                   (height() - spinner_->height()) / 2);
}

void Button::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    placeSpinner();
}

// Runs again after each change of title or symbol, because a title turns an icon-only button into
// a link with a different ring.
void Button::followShape() {
    // A link's ring stands clear of its letters, which run to its edge; every other button's
    // follows its rounded face.
    const bool link = style_.role == Role::plain && !isIconOnly();
    setFocusRingRadius(*this, link ? 2 : radius);
    setFocusRingPadding(*this, link ? QSize(3, 1) : QSize(0, 0));
}

// Undoes the doubling: a stored "R&&D" is returned as "R&D".
QString Button::title() const {
    return text().replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void Button::setSymbol(std::optional<std::string> symbol) {
    style_.symbol = std::move(symbol);
    followShape();
    // QPushButton knows nothing of style_.symbol, so the new size and the repaint have to be
    // requested here.
    updateGeometry();
    update();
}

bool Button::isIconOnly() const {
    return style_.role == Role::plain && style_.symbol && text().isEmpty();
}

int Button::symbolSize() const {
    if (isIconOnly())
        return style_.size == Size::small ? 12 : 16;
    if (style_.role == Role::plain)
        return plainSymbolSize(fontMetrics());
    return style_.size == Size::small ? 13 : 15;
}

int Button::padding() const {
    if (style_.role == Role::plain)
        return 0;
    switch (style_.size) {
    case Size::small:
        return 10;
    case Size::regular:
        return 14;
    case Size::large:
        return 18;
    }
    return 14;
}

QSize Button::sizeHint() const {
    if (isIconOnly())
        return {heightOf(style_.size), heightOf(style_.size)};
    // A regular bordered button with a 60 pixel title and a symbol is 60 + 2 * 14 + 15 + 6 = 109
    // wide. Without a title the gap is dropped too.
    int width = fontMetrics().horizontalAdvance(title()) + 2 * padding();
    if (style_.symbol || spinner_)
        width += symbolSize() + (title().isEmpty() ? 0 : symbolGap);
    const int height =
        style_.role == Role::plain ? fontMetrics().height() + 2 : heightOf(style_.size);
    return {width, height};
}

// Equal to the size hint, so that a layout does not squeeze a button below the width of its title.
QSize Button::minimumSizeHint() const {
    return sizeHint();
}

void Button::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QPushButton::enterEvent(event);
}

void Button::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void Button::changeEvent(QEvent* event) {
    // A font set from outside (a page's own text style) changes the size.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QPushButton::changeEvent(event);
}

bool Button::isFilled() const {
    return style_.role == Role::prominent || style_.role == Role::destructive;
}

// The order matters: filled buttons return before the tint is looked at, and disabled ones lose
// theirs.
QColor Button::textColor(const WynfoldTheme& theme) const {
    const auto colors = ControlColors::of(theme);
    if (isFilled())
        return isEnabled() ? colors.onTint : colors.disabledOnTint;
    if (!isEnabled())
        return colors.disabledLabel;
    if (style_.role == Role::bordered)
        return style_.tint ? theme.text(*style_.tint) : colors.label;
    return theme.text(style_.tint.value_or(TextRole::secondary));
}

void Button::paintFace(QPainter& painter, const WynfoldTheme& theme) const {
    const auto colors = ControlColors::of(theme);
    // A 1 pixel pen is centred on its path, so the half-pixel inset puts the outline on whole
    // pixels inside the widget: 0.5 to 99.5 for a width of 100.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isFilled()) {
        const bool destructive = style_.role == Role::destructive;
        // Disabled wins over pressed, and pressed over hovered, since a pressed button usually has
        // the pointer over it as well.
        const QColor fill =
            !isEnabled() ? (destructive ? colors.disabledDestructive : colors.disabledAction)
            : isDown()   ? (destructive ? colors.destructivePressed : colors.actionPressed)
            : hovered_   ? (destructive ? colors.destructiveHovered : colors.actionHovered)
                         : (destructive ? theme.destructive : theme.action);
        const QColor edge =
            destructive ? colors.disabledDestructiveEdge : colors.disabledActionEdge;
        painter.setPen(isEnabled() ? QPen(Qt::NoPen) : QPen(edge, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(frame, radius, radius);
    } else if (isIconOnly() && isEnabled() && (hovered_ || isDown())) {
        // An icon alone shows where it can be pressed once the pointer is over it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? colors.fillPressed : colors.fillHovered);
        painter.drawRoundedRect(frame, radius, radius);
    } else if (style_.role == Role::bordered) {
        const QColor fill = !isEnabled() ? colors.disabledFill
                            : isDown()   ? colors.fillPressed
                            : hovered_   ? colors.fillHovered
                                         : colors.fill;
        painter.setPen(QPen(colors.border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(frame, radius, radius);
    }
}

void Button::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFace(painter, theme);

    const auto color = textColor(theme);
    const auto shown = title();
    const int textWidth = fontMetrics().horizontalAdvance(shown);
    // The progress indicator, a widget of its own, takes a leading symbol's room.
    const int symbol = style_.symbol || spinner_ ? symbolSize() : 0;
    const int gap = symbol && !shown.isEmpty() ? symbolGap : 0;
    const int content = textWidth + symbol + gap;
    // A button that fills its row reads as its title, a gap and the symbol at its far edge.
    const bool spread = style_.fillsWidth && style_.symbol &&
                        style_.symbolSide == SymbolSide::trailing && style_.role != Role::plain;
    // A link starts at the very edge, having no padding. A spread regular button 200 wide starts
    // its title at 14 and, further down, its symbol at 200 - 14 - 15 = 171.
    int x = style_.role == Role::plain && !isIconOnly() ? 0
            : spread                                    ? padding()
                                                        : (width() - content) / 2;
    // Draws at the current x and then moves x past the symbol and gap, so x has to be right before
    // each call.
    const auto drawSymbol = [&] {
        const auto pixmap = symbolPixmap(*style_.symbol, color, symbol, devicePixelRatioF());
        painter.drawPixmap(QRect(x, (height() - symbol) / 2, symbol, symbol), pixmap);
        x += symbol + gap;
    };
    // The spinner takes precedence: a leading symbol is not drawn while the button is busy.
    if (spinner_)
        x += symbol + gap;
    else if (style_.symbol && style_.symbolSide == SymbolSide::leading)
        drawSymbol();
    painter.setPen(color);
    const QRect textBox(x, 0, textWidth, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
    // A text-only plain button reads as a link: under the pointer its line turns solid.
    const bool pointed = isEnabled() && (hovered_ || isDown());
    if (style_.role == Role::plain && !isIconOnly() && (style_.underlined || pointed)) {
        // The baseline of vertically centred text: with height 30, ascent 12 and descent 4 it is
        // (30 + 12 - 4) / 2 = 19, and the line is drawn at 21.5.
        const double baseline = (height() + fontMetrics().ascent() - fontMetrics().descent()) / 2.0;
        painter.setPen(pointed ? QPen(color, 1) : QPen(theme.underline, 1, Qt::DotLine));
        painter.drawLine(QPointF(x, baseline + 2.5), QPointF(x + textWidth, baseline + 2.5));
    }
    x = spread ? width() - padding() - symbol : x + textWidth + gap;
    if (style_.symbol && style_.symbolSide == SymbolSide::trailing)
        drawSymbol();
}

} // namespace wynfold::ui
