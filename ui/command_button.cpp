#include "ui/command_button.h"

#include "ui/held_keys.h"

#include <QKeyEvent>

namespace ui {

namespace {
bool plain(const QKeyEvent* event) {
    return pressesAButton(event->key()) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if (!plain(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Repeats of a held key never get here (HeldKeyFilter): a press is
    // the user's own.
    event->accept();
    click();
}

void CommandButton::keyReleaseEvent(QKeyEvent* event) {
    // Space pressed it already; the release is of a key held, whose
    // repeats' releases come unmarked on a loaded X server.
    if (plain(event)) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

} // namespace ui
