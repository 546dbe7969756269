#include "ui/command_button.h"

#include <QKeyEvent>

namespace ui {

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Once for a key held down, as a click is once for a button held down.
    if (!event->isAutoRepeat())
        click();
    event->accept();
}

} // namespace ui
