#include "ui/command_button.h"

#include <QKeyEvent>

namespace ui {

namespace {

bool isPlainEnter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if (!isPlainEnter(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Once for a key held down, as a click is once for a button held down.
    // A press marked as repeated that this button has not had before still
    // counts: Wine loses the release of a key that closed a window, and
    // marks the next press of that key, on another screen, as repeated.
    // Held before the click: a click may run a warning's event loop, in
    // which the button loses the focus and the key is let go.
    const bool first = !m_enterHeld;
    m_enterHeld = true;
    if (first)
        click();
    event->accept();
}

void CommandButton::keyReleaseEvent(QKeyEvent* event) {
    if (isPlainEnter(event) && !event->isAutoRepeat()) {
        m_enterHeld = false;
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void CommandButton::focusOutEvent(QFocusEvent* event) {
    m_enterHeld = false;
    QPushButton::focusOutEvent(event);
}

} // namespace ui
