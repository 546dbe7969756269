#pragma once

#include <QLineEdit>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;

namespace ui {

// Every line of text the user types into: the text boxes and the type box's
// text. Its own class, so that assistive technology is given the program's
// account of its text (ui/qt_mends/accessible_text_field.cpp) rather than Qt's.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Where the character at offset is drawn, in the field's coordinates, as
    // the field last drew its text, scrolled or not; empty past the end.
    QRect characterRect(int offset) const;

    // Selects the whole text once the focus it has just got has been told,
    // or at the first key typed before that: a key typed at once replaces
    // the text, as it does right after a Tab, and is never itself selected
    // and overtyped by the next.
    void selectAllOnceFocusIsTold();

protected:
    // Qt selects the text of a field tabbed into before it tells assistive
    // technology of the focus: a screen reader then speaks the text as
    // selected, and once more with the field. The field selects it once the
    // focus has been told, so that both are said together.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void selectIfOwed();

    bool m_selectionOwed = false;
};

} // namespace ui
