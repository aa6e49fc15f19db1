/*
 * Builds one frameless window centred on a given screen and paints its panel by hand beneath two
 * text labels. The constructor does all the set-up, so the caller only has to show the window and
 * later close it. It has no parent and deletes itself on close, so it must be created with new.
 */
#include "WynfoldUI/Review/ScreenLabelWindow.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Review/ReviewTextStyles.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr int nameLines = 2;

// White, as on any tinted face of the kit: the label's plate is dark in both appearances.
void whiteText(QWidget* label) {
    // The palette is edited as a copy and set back, because a widget hands out its own palette as
    // read-only.
    auto palette = label->palette();
    palette.setColor(QPalette::WindowText, ControlColors::of(WynfoldTheme::of(palette)).onTint);
    label->setPalette(palette);
}

} // namespace

ScreenLabelWindow::ScreenLabelWindow(const ScreenLabel& label, QScreen* screen)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint) {
    // Bypassing the window manager keeps the label above everything on every workspace; its
    // rounded corners need a compositor to be see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing the window leaves the active window as it is, so keyboard input stays where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setScreen(screen);
    setFixedSize(labelSize);
    // The screen's origin is part of the sum: on a 1920 × 1080 screen at (1920, 0), x is 1920 +
    // (1920 - 320) / 2 = 2720 and y is (1080 - 140) / 2 = 470.
    const auto frame = screen->geometry();
    move(frame.x() + (frame.width() - labelSize.width()) / 2,
         frame.y() + (frame.height() - labelSize.height()) / 2);

    auto* number = new PlainLabel("Screen " + std::to_string(label.number), this);
    number->setFont(systemFont(32, QFont::DemiBold));
    auto* name = new PlainLabel(label.name, this);
    name->setFont(review::calloutFont());
    name->setWordWrap(true);
    // Read after the font is set, since the line height comes from it.
    name->setMaximumHeight(nameLines * name->fontMetrics().lineSpacing());
    for (auto* line : {number, name}) {
        line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        whiteText(line);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(8);
    layout->addStretch();
    layout->addWidget(number);
    layout->addWidget(name);
    layout->addStretch();
}

void ScreenLabelWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), 20, 20);
    painter.fillPath(panel, WynfoldTheme::of(palette()).plate);
}

} // namespace wynfold::ui
