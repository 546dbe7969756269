#pragma once

// The controls a layout row can ask for. Some are Qt's own; the text box,
// the option button and the type box's style are the program's, for what
// Qt's do differently from the screens as drawn.

#include "ui/screen_layout.h"

#include <QLineEdit>

class QFocusEvent;
class QWidget;

namespace ui {

// Every line of text the user types into: the text boxes and the type box's
// text. Its own class, so that assistive technology is given the program's
// account of its text (ui/accessibility.cpp) rather than Qt's.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    // Qt selects the text of a field tabbed into before it tells assistive
    // technology of the focus: a screen reader then speaks the text as
    // selected, and once more with the field. The field selects it once the
    // focus has been told, so that both are said together.
    void focusInEvent(QFocusEvent* event) override;
};

// A new control of the row's kind and text in window; the caller places it.
QWidget* createControl(const ControlRow& row, QWidget* window);

} // namespace ui
