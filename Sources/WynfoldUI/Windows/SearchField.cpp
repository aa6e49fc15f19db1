/*
 * Wraps a frameless line edit and a magnifying glass in one widget that draws the field's shape
 * itself. The line edit holds the text and the keyboard focus, while this widget paints the
 * background behind it. The two are tied by an event filter: a focus change in the line edit
 * repaints the outer shape, whose look depends on that focus.
 */
#include "WynfoldUI/Windows/SearchField.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/KitTextField.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace wynfold::ui {

SearchField::SearchField(const QString& placeholder, QWidget* parent)
    : QWidget(parent)
    , edit_(new QLineEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    auto* glass = new QLabel(this);
    glass->setFixedSize(14, 14);
    row->addWidget(glass);
    edit_->setFrame(false);
    edit_->setFont(systemFont(12));
    edit_->setPlaceholderText(placeholder);
    edit_->setAccessibleName(placeholder);
    // The platform's ring would frame the inner line edit alone, while the focus is shown on the
    // whole shape.
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->installEventFilter(this);
    row->addWidget(edit_, 1);
    followTheme(this, [this, glass](const WynfoldTheme& theme) {
        glass->setPixmap(symbolPixmap("magnifyingglass", theme.tertiary, 14, devicePixelRatioF()));
        // The field's own background is the rounded shape behind it.
        setColor(edit_, QPalette::Base, Qt::transparent);
    });
}

// Only asks for a repaint and passes the event on, so the line edit still handles its own focus
// change.
bool SearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void SearchField::paintEvent(QPaintEvent*) {
    // The soft shape is the field; it shows the focus as every text field does.
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    kitTextField::paintShape(
        painter,
        {.rect = QRectF(rect()), .radius = 8, .face = theme.field, .focused = edit_->hasFocus()},
        theme);
}

} // namespace wynfold::ui
