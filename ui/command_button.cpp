#include "ui/command_button.h"

#include <QKeyEvent>

namespace ui {

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Repeats of a held key never get here (EnterRepeatFilter): a press is
    // the user's own.
    event->accept();
    click();
}

} // namespace ui
