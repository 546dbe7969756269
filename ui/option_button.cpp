/*
 * Keeps every radio button directly under one parent a Tab stop, where Qt leaves an exclusive
 * group one. The focus and check handlers let Qt act first, then restore the stops it took.
 */
#include "ui/option_button.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ui {

void OptionButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    keepEveryOptionATabStop();
}

void OptionButton::checkStateSet() {
    QRadioButton::checkStateSet();
    keepEveryOptionATabStop();
}

void OptionButton::nextCheckState() {
    QRadioButton::nextCheckState();
    keepEveryOptionATabStop();
}

void OptionButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    if (!forward && !back) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const QList<QRadioButton*> options = siblings();
    const auto count = options.size();
    // Adding count - 1 steps back without going negative: of three, Up from 0 gives (0 + 2) % 3 =
    // 2, the last.
    QRadioButton* next = options[(options.indexOf(this) + (forward ? 1 : count - 1)) % count];
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    next->setChecked(true);
    event->accept();
}

// The button must have a parent, whose child order the arrows follow.
QList<QRadioButton*> OptionButton::siblings() const {
    return parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

void OptionButton::keepEveryOptionATabStop() {
    for (auto* option : siblings())
        option->setFocusPolicy(Qt::FocusPolicy(option->focusPolicy() | Qt::TabFocus));
}

} // namespace ui
