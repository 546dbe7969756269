#include "ui/type_box.h"

#include "ui/qt_mends/qt_mends.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QProxyStyle>
#include <QStyleOptionComplex>

namespace ui {
namespace {

// The drawn combo box is 121 pixels wide; with the style's own arrow button
// the prompt "--Please Select--" would lose its last character.
class TypeBoxStyle : public QProxyStyle {
    Q_OBJECT
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, part, widget);
        constexpr int arrowWidth = 12;
        constexpr int border = 1;
        const QRect box = option->rect;
        const QRect rect =
            part == SC_ComboBoxArrow
                ? QRect(box.right() - arrowWidth + 1, box.top(), arrowWidth, box.height())
                : QRect(box.left() + border, box.top() + border,
                        box.width() - arrowWidth - 2 * border, box.height() - 2 * border);
        return visualRect(option->direction, box, rect);
    }
};

bool isKeyEvent(const QEvent* event) {
    const QEvent::Type type = event->type();
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride;
}

} // namespace

QComboBox* createTypeBox(const QString& prompt, QWidget* window) {
    auto* combo = new QComboBox(window);
    new TypeBoxField(combo);
    // Nothing the user types may add to the list or reorder it, and no
    // completer may turn a typed text into a different code.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setDuplicatesEnabled(false);
    combo->setEditText(prompt);
    // With a placeholder, filling the list leaves the box as it is: no
    // first item chosen and its text replaced, and no events of it told.
    // An editable box never draws it; its field shows the text.
    combo->setPlaceholderText(prompt);
    // The window owns the style, so it outlives the combo box.
    auto* style = new TypeBoxStyle;
    style->setParent(window);
    combo->setStyle(style);
    return combo;
}

TypeBoxField::TypeBoxField(QComboBox* box)
    : TextField(box)
    , m_box(box) {
    setPalette(box->palette());
    box->setLineEdit(this);
    setFocusProxy(nullptr);
    box->setFocusProxy(this);
    box->installEventFilter(this);
}

void TypeBoxField::focusInEvent(QFocusEvent* event) {
    m_box->update();
    // A Windows drop-down combo box selects its whole text whenever it gets
    // the focus, as its window opens or comes back too, so that what the
    // user types replaces the prompt. A click places the caret instead, there
    // as here.
    if (event->reason() == Qt::MouseFocusReason) {
        TextField::focusInEvent(event);
        return;
    }
    QFocusEvent asTabbedInto(event->type(), Qt::TabFocusReason);
    TextField::focusInEvent(&asTabbedInto);
}

void TypeBoxField::focusOutEvent(QFocusEvent* event) {
    m_box->update();
    TextField::focusOutEvent(event);
}

bool TypeBoxField::eventFilter(QObject* watched, QEvent* event) {
    if constexpr (qtMends::mended(qtMends::comboBoxKeysMendedIn))
        return TextField::eventFilter(watched, event);
    if (watched != m_box || !isKeyEvent(event) || m_boxHasKey)
        return TextField::eventFilter(watched, event);
    m_boxHasKey = true;
    static_cast<QObject*>(m_box)->event(event);
    m_boxHasKey = false;
    return true;
}

bool TypeBoxField::event(QEvent* event) {
    if (m_boxHasKey && isKeyEvent(event)) {
        event->ignore();
        return true;
    }
    return TextField::event(event);
}

} // namespace ui

#include "type_box.moc"
