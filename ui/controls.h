#pragma once

// Makes the control a layout row asks for. Some are Qt's own; the text box,
// the type box, the option button and the depth label are the program's, for
// what Qt's do differently from the screens as drawn.

#include "ui/screen_layout.h"

class QWidget;

namespace ui {

// A new control of the row's kind and text in window; the caller places it.
QWidget* createControl(const ControlRow& row, QWidget* window);

} // namespace ui
