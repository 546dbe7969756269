#pragma once

#include <QPushButton>

class QKeyEvent;

namespace ui {

// A screen's OK or Return. A focused push button on Windows is pressed by
// Space and by Enter; Qt's answers Enter only when it is a dialog's default
// or auto-default button, and the screens have no default button, so that
// Enter in a text box presses nothing. This one takes Enter and the
// keypad's Enter itself, while it has the focus: once a press, as a click
// is once however long the mouse button is held (EnterRepeatFilter keeps a
// held key's repeats from every widget).
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui
