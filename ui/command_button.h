#pragma once

#include <QPushButton>

class QKeyEvent;

namespace ui {

// A screen's OK or Return. A focused push button on Windows is pressed by
// Space and by Enter; Qt's answers Enter only when it is a dialog's default
// or auto-default button, and the screens have no default button, so that
// Enter in a text box presses nothing. This one takes Enter, the keypad's
// Enter and Space itself, while it has the focus, on the key's press: once
// a press, as a click is once however long the mouse button is held
// (HeldKeyFilter keeps a held key's repeats from every widget). Qt's own
// clicks on Space's release, which a held Space repeats unmarked under load.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace ui
