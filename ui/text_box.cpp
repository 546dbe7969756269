#include "ui/text_box.h"

#include "ui/qt_mends/qt_mends.h"
#include "ui/screen_layout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

namespace ui {
namespace {

class LengthLimit : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        return text.size() > textBoxLengthLimit ? Invalid : Acceptable;
    }
};

} // namespace

TextBox::TextBox(const QString& text, QWidget* parent)
    : TextField(text, parent) {
    // One past the limit, so that the box itself never cuts an edit short and
    // the validator sees, and refuses, every edit that is too long; the box
    // still never holds more than this, whatever is typed.
    setMaxLength(textBoxLengthLimit + 1);
    setValidator(new LengthLimit(this));
    QObject::connect(this, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) &&
        wouldBeTooLong(QGuiApplication::clipboard()->text())) {
        refuse();
        event->accept();
        return;
    }
    TextField::keyPressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        wouldBeTooLong(QGuiApplication::clipboard()->text(QClipboard::Selection))) {
        refuse();
        event->accept();
        return;
    }
    TextField::mouseReleaseEvent(event);
}

void TextBox::dropEvent(QDropEvent* event) {
    if (event->mimeData()->hasText() && wouldBeTooLong(event->mimeData()->text())) {
        refuse();
        event->ignore();
        return;
    }
    TextField::dropEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = pasteEntryOf(*menu)) {
        // Only Qt's own paste into this box goes; the menu's own receivers
        // (the menu's triggered signal among them) stay.
        paste->disconnect(this);
        QObject::connect(paste, &QAction::triggered, this, [this] {
            if (wouldBeTooLong(QGuiApplication::clipboard()->text()))
                refuse();
            else
                this->paste();
        });
    }
    menu->popup(event->globalPos());
}

// Qt 6.4 gives a line edit's entries no object names (ui/qt_mends/qt_mends.h),
// so there the entry is known by the text Qt gives it, in Qt's own
// translation, before the tab that precedes its shortcut.
QAction* TextBox::pasteEntryOf(const QMenu& menu) {
    const QList<QAction*> actions = menu.actions();
    for (QAction* action : actions) {
        if (action->objectName() == QLatin1String("edit-paste"))
            return action;
    }
    if constexpr (qtMends::mended(qtMends::pasteEntryNamedIn))
        return nullptr;
    const QString text = QLineEdit::tr("&Paste");
    for (QAction* action : actions) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == text)
            return action;
    }
    return nullptr;
}

bool TextBox::wouldBeTooLong(const QString& inserted) const {
    return text().size() - selectedText().size() + inserted.size() > textBoxLengthLimit;
}

void TextBox::refuse() {
    emit inputRejected();
}

} // namespace ui

#include "text_box.moc"
