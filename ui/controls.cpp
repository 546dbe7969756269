#include "ui/controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComplex>
#include <QValidator>

namespace ui {
namespace {

// The drawn combo box is 121 pixels wide; with the style's own arrow button
// the prompt "--Please Select--" would lose its last character.
class TypeBoxStyle : public QProxyStyle {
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

// Refuses, whole, any edit that would make the text longer than the limit:
// a text cut at the limit could change its meaning ("20", blanks and a letter
// beyond the cut would become a valid 20).
class LengthLimit : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        return text.size() > textBoxLengthLimit ? Invalid : Acceptable;
    }
};

// The validator refuses, but only after Qt has inserted the text, kept every
// character for undo and laid the line out: tens of milliseconds for a large
// paste. A paste or drop that would make the text too long is refused here
// before any of that.
class TextBox : public TextField {
public:
    using TextField::TextField;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste) &&
            wouldBeTooLong(QGuiApplication::clipboard()->text())) {
            refuse();
            event->accept();
            return;
        }
        TextField::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // The middle button pastes the X selection.
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection() &&
            wouldBeTooLong(QGuiApplication::clipboard()->text(QClipboard::Selection))) {
            refuse();
            event->accept();
            return;
        }
        TextField::mouseReleaseEvent(event);
    }

    void dropEvent(QDropEvent* event) override {
        if (event->mimeData()->hasText() && wouldBeTooLong(event->mimeData()->text())) {
            refuse();
            event->ignore();
            return;
        }
        TextField::dropEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* paste = pasteEntryOf(*menu)) {
            paste->disconnect();
            QObject::connect(paste, &QAction::triggered, this, [this] {
                if (wouldBeTooLong(QGuiApplication::clipboard()->text()))
                    refuse();
                else
                    this->paste();
            });
        }
        menu->popup(event->globalPos());
    }

private:
    // Qt's own entry of the standard menu. Qt gives a line edit's entries no
    // object names, so the entry is known by the text Qt gives it, in Qt's
    // own translation, before the tab that precedes its shortcut.
    static QAction* pasteEntryOf(const QMenu& menu) {
        const QString text = QLineEdit::tr("&Paste");
        for (QAction* action : menu.actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == text)
                return action;
        }
        return nullptr;
    }
    bool wouldBeTooLong(const QString& inserted) const {
        return text().size() - selectedText().size() + inserted.size() > textBoxLengthLimit;
    }
    void refuse() { emit inputRejected(); }
};

// Qt makes the option buttons of a window one Tab stop: whichever takes the
// focus takes the others' Tab focus away. Every option stays a Tab stop here.
// The arrow keys move between them and mark the one they move to, as desktop
// radio groups do; Qt's mark nothing while nothing is marked yet.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QRadioButton::focusInEvent(event);
        keepEveryOptionATabStop();
    }
    void checkStateSet() override {
        QRadioButton::checkStateSet();
        keepEveryOptionATabStop();
    }
    void nextCheckState() override {
        QRadioButton::nextCheckState();
        keepEveryOptionATabStop();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
        if (!forward && !back) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        // In the order they were made, which is the tab order.
        const QList<QRadioButton*> options = siblings();
        const auto count = options.size();
        QRadioButton* next = options[(options.indexOf(this) + (forward ? 1 : count - 1)) % count];
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        next->setChecked(true);
        event->accept();
    }

private:
    QList<QRadioButton*> siblings() const {
        return parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    }
    void keepEveryOptionATabStop() {
        for (auto* option : siblings())
            option->setFocusPolicy(Qt::FocusPolicy(option->focusPolicy() | Qt::TabFocus));
    }
};

QLineEdit* createTextBox(const QString& text, QWidget* window) {
    auto* edit = new TextBox(text, window);
    // One past the limit, so that the box itself never cuts an edit short and
    // the validator sees, and refuses, every edit that is too long; the box
    // still never holds more than this, whatever is typed.
    edit->setMaxLength(textBoxLengthLimit + 1);
    edit->setValidator(new LengthLimit(edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [] { QApplication::beep(); });
    return edit;
}

// The depth, selected only ever whole: a part of it in the clipboard or in
// the X selection that the middle button pastes would be a wrong depth in
// the next program. A label offers no menu of its own for a plain text.
class DepthLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // Qt would select the word under the pointer: the digits on one side
        // of the decimal mark.
        if (event->button() == Qt::LeftButton)
            selectWhole();
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (hasSelectedText())
            selectWhole();
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const auto entry = [](const char* text, QKeySequence::StandardKey key) {
            // Qt's own words for these entries, in Qt's own translation.
            return QCoreApplication::translate("QWidgetTextControl", text) + QLatin1Char('\t') +
                   QKeySequence(key).toString(QKeySequence::NativeText);
        };
        QAction* copy = menu->addAction(entry("&Copy", QKeySequence::Copy));
        copy->setEnabled(!text().isEmpty());
        QObject::connect(copy, &QAction::triggered, this,
                         [this] { QGuiApplication::clipboard()->setText(text()); });
        QAction* selectAll = menu->addAction(entry("Select All", QKeySequence::SelectAll));
        selectAll->setEnabled(!text().isEmpty());
        QObject::connect(selectAll, &QAction::triggered, this, [this] { selectWhole(); });
        menu->popup(event->globalPos());
        event->accept();
    }

private:
    void selectWhole() {
        if (text().isEmpty())
            return;
        setSelection(0, int(text().size()));
        // Setting a selection in code does not hand it to the X selection.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection())
            clipboard->setText(text(), QClipboard::Selection);
    }
};

template <typename Label = QLabel>
Label* createLabel(const QString& text, QWidget* window) {
    // The format first: setting it sets the text again, and each text is a
    // name change a screen reader works through while the screen opens.
    auto* label = new Label(window);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

bool isKeyEvent(const QEvent* event) {
    const QEvent::Type type = event->type();
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride;
}

// The type box's text. It takes the focus itself, as an editable combo box's
// text does in most toolkits, not the box for it: a screen reader is then
// focused on the text it reads and says the text, and its selection, once
// rather than once for the box and again for the text. The box, no longer
// focused, is still drawn as focused while its field is, and still takes the
// keys the field leaves (the arrows, F4).
class TypeBoxField : public TextField {
public:
    // As setEditable(true) would make the box's field, with this one.
    explicit TypeBoxField(QComboBox* box)
        : TextField(box), m_box(box) {
        setPalette(box->palette());
        box->setLineEdit(this);
        setFocusProxy(nullptr);
        box->setFocusProxy(this);
        box->installEventFilter(this);
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        m_box->update();
        TextField::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        m_box->update();
        TextField::focusOutEvent(event);
    }

    // A key reaches the box only when the field has left it, and the box
    // hands the field back each key it does not use, as it does when it has
    // the focus itself: the field would then handle it twice (Return would
    // finish the editing twice).
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box || !isKeyEvent(event) || m_boxHasKey)
            return TextField::eventFilter(watched, event);
        m_boxHasKey = true;
        static_cast<QObject*>(m_box)->event(event);
        m_boxHasKey = false;
        return true;
    }
    bool event(QEvent* event) override {
        if (m_boxHasKey && isKeyEvent(event)) {
            event->ignore();
            return true;
        }
        return TextField::event(event);
    }

private:
    QComboBox* m_box;
    bool m_boxHasKey = false;
};

} // namespace

void TextField::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    const bool selectsAll = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason;
    if (!selectsAll || hasSelectedText()) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent withoutSelecting(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&withoutSelecting);
    // Queued: Qt tells of the focus when this handler has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                selectAll();
        },
        Qt::QueuedConnection);
}

QWidget* createControl(const ControlRow& row, QWidget* window) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case ControlKind::Label:
        return createLabel(text, window);
    case ControlKind::SelectableLabel: {
        auto* label = createLabel<DepthLabel>(text, window);
        // One line: a depth is shown whole or not at all.
        label->setWordWrap(false);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Selectable, but still no Tab stop: the depth is read, not edited.
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    }
    case ControlKind::TextBox:
        return createTextBox(text, window);
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(window);
        new TypeBoxField(combo);
        // Nothing the user types may add to the list or reorder it, and no
        // completer may turn a typed text into a different code.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setDuplicatesEnabled(false);
        combo->setEditText(text);
        // With a placeholder, filling the list leaves the box as it is: no
        // first item chosen and its text replaced, and no events of it told.
        // An editable box never draws it; its field shows the text.
        combo->setPlaceholderText(text);
        // The window owns the style, so it outlives the combo box.
        auto* style = new TypeBoxStyle;
        style->setParent(window);
        combo->setStyle(style);
        return combo;
    }
    case ControlKind::OptionButton:
        return new OptionButton(text, window);
    case ControlKind::CommandButton: {
        auto* button = new QPushButton(text, window);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    }
    return nullptr;
}

} // namespace ui
