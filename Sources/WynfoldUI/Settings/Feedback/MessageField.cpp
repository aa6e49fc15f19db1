/*
 * Puts a plain text editor inside a painted frame: this widget draws the rounded surface, the
 * border and the focus look, and the editor is made transparent so that only its text shows. Focus
 * lives in the editor, so an event filter watches it there and repaints the frame. Clicks on the
 * padding and focus given to the field are passed on to the editor.
 */
#include "WynfoldUI/Settings/Feedback/MessageField.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/KitTextField.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr int padding = 10;
constexpr qreal radius = 10;
// The field may be 130 to 180 px high. Less 10 px of padding above and below, the editor gets 110
// to 160 px, and longer text scrolls inside it.
constexpr int leastHeight = 130;
constexpr int mostHeight = 180;

} // namespace

MessageField::MessageField(QWidget* parent)
    : QWidget(parent)
    , editor_(new QPlainTextEdit(this)) {
    setMinimumHeight(leastHeight);
    setMaximumHeight(mostHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(editor_);

    // The field draws the surface; the editor only its text.
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->viewport()->setAutoFillBackground(false);
    editor_->setAutoFillBackground(false);
    editor_->setBackgroundVisible(false);
    editor_->document()->setDocumentMargin(0);
    editor_->setFont(systemFont(13));
    // Tab moves to the next control instead of typing a tab character, so the keyboard can leave
    // the editor.
    editor_->setTabChangesFocus(true);
    editor_->setAccessibleName(QStringLiteral("Feedback message"));
    editor_->installEventFilter(this);
    setFocusProxy(editor_);
    setCursor(Qt::IBeamCursor);
    followTheme(this, [this](const WynfoldTheme& theme) {
        setColor(editor_, QPalette::Text, theme.primary);
        // Base is the colour behind the editor's text; transparent, it lets the surface painted by
        // the field show through.
        setColor(editor_, QPalette::Base, Qt::transparent);
        update();
    });
}

QSize MessageField::sizeHint() const {
    return {QWidget::sizeHint().width(), leastHeight};
}

// Only asks for a repaint. The event is passed on, so the editor still handles its own focus
// change.
bool MessageField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void MessageField::mousePressEvent(QMouseEvent*) {
    editor_->setFocus(Qt::MouseFocusReason);
}

void MessageField::paintEvent(QPaintEvent*) {
    // The theme is read from the palette at each paint, so update() is enough after a theme
    // change.
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    kitTextField::paintShape(painter,
                             {.rect = QRectF(rect()),
                              .radius = radius,
                              .face = theme.surface,
                              .edge = ControlColors::of(theme).strongBorder,
                              .focused = editor_->hasFocus()},
                             theme);
}

} // namespace wynfold::ui
