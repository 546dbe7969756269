#include "ui/text_field.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QMetaObject>

namespace ui {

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
    selectAllOnceFocusIsTold();
}

void TextField::selectAllOnceFocusIsTold() {
    m_selectionOwed = true;
    // Queued: Qt tells of the focus when the focus handler has returned. A
    // key the window system had queued before may come first: under load,
    // "60" typed after a Tab would otherwise be "6" selected, then "0".
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                selectIfOwed();
            m_selectionOwed = false;
        },
        Qt::QueuedConnection);
}

void TextField::selectIfOwed() {
    if (!m_selectionOwed)
        return;
    m_selectionOwed = false;
    selectAll();
}

void TextField::focusOutEvent(QFocusEvent* event) {
    m_selectionOwed = false;
    QLineEdit::focusOutEvent(event);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    selectIfOwed();
    QLineEdit::keyPressEvent(event);
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    selectIfOwed();
    QLineEdit::inputMethodEvent(event);
}

QRect TextField::characterRect(int offset) const {
    const QString all = text();
    if (offset < 0 || offset >= all.size())
        return QRect();
    // How far the text is scrolled only Qt's cursor rectangle tells: it
    // stands 5 pixels left of the cursor's place in the scrolled text (Qt's
    // QWidgetLineControl::rectForPos), one line high.
    constexpr int cursorRectLeftOfCursor = 5;
    const QFontMetrics metrics(font());
    const QRect cursor = cursorRect();
    const int textLeft =
        cursor.left() + cursorRectLeftOfCursor - metrics.horizontalAdvance(all.left(cursorPosition()));
    return QRect(textLeft + metrics.horizontalAdvance(all.left(offset)), cursor.top(),
                 metrics.horizontalAdvance(all.mid(offset, 1)), metrics.height());
}

} // namespace ui
