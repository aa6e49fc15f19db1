/*
 * Sees the application's events through one filter on qApp, which both presses focused buttons and
 * follows the Alt key. The Alt state is a variable of this file, so showsMnemonics answers without
 * an object, and setAltHeld is where it changes and where visible windows are asked to repaint.
 */
#include "WynfoldUI/Kit/DesktopKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace wynfold::ui {
namespace {

bool altHeld = false;

bool isEnter(const QKeyEvent& key) {
    // Enter on the number pad carries the keypad modifier, which must not count; with any other
    // modifier the key is left alone.
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           modifiers == Qt::NoModifier;
}

} // namespace

DesktopKeys::DesktopKeys(QObject* parent)
    : QObject(parent) {
    qApp->installEventFilter(this);
}

DesktopKeys::~DesktopKeys() {
    // The flag outlives the object, so it is cleared here lest the underlines stay on.
    setAltHeld(false);
}

bool DesktopKeys::showsMnemonics() {
    return altHeld;
}

void DesktopKeys::setAltHeld(bool held) {
    if (held == altHeld)
        return;
    altHeld = held;
    // Menu bars and labels draw their underlines again.
    for (auto* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->update();
}

bool DesktopKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Alt)
            setAltHeld(true);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !isEnter(key) || !button->hasFocus() || !button->isEnabled())
            return false;
        // A held key presses once.
        if (!key.isAutoRepeat())
            button->click();
        // Repeats are consumed too, so they do not reach the button's own key handling.
        return true;
    }
    case QEvent::KeyRelease:
        if (static_cast<const QKeyEvent&>(*event).key() == Qt::Key_Alt)
            setAltHeld(false);
        return false;
    case QEvent::ApplicationDeactivate:
    case QEvent::WindowDeactivate:
        // The release goes to another window, or to none of ours.
        setAltHeld(false);
        return false;
    default:
        return false;
    }
}

} // namespace wynfold::ui
