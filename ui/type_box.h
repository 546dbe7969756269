#pragma once

#include "ui/text_field.h"

class QComboBox;
class QEvent;
class QFocusEvent;
class QWidget;

namespace ui {

// The type box: an editable combo box whose text is a TypeBoxField, whose
// list only ever holds the catalogue's codes, and whose prompt stays shown
// while the list is filled.
QComboBox* createTypeBox(const QString& prompt, QWidget* window);

// The type box's text. It takes the focus itself, as an editable combo box's
// text does in most toolkits, not the box for it: a screen reader is then
// focused on the text it reads and says the text, and its selection, once
// rather than once for the box and again for the text. The box, no longer
// focused, is still drawn as focused while its field is, and still takes the
// keys the field leaves (the arrows, F4). Its text is selected whenever it
// gets the focus but by a click.
class TypeBoxField : public TextField {
    Q_OBJECT
public:
    // As setEditable(true) would make the box's field, with this one.
    explicit TypeBoxField(QComboBox* box);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // A key reaches the box only when the field has left it, and the box
    // hands the field back each key it does not use, as it does when it has
    // the focus itself: the field would then handle it twice (Return would
    // finish the editing twice). A mend of Qt's (ui/qt_mends/qt_mends.h).
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QComboBox* m_box;
    bool m_boxHasKey = false;
};

} // namespace ui
