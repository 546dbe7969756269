#pragma once

// The program's account of a text field's text for assistive technology, in
// place of Qt's own (see the class's comment in the source).

class QAccessibleInterface;

namespace ui {

class TextField;

QAccessibleInterface* createAccessibleTextField(TextField* field);

} // namespace ui
