#include "ui/qt_mends/accessible_text_field.h"

#include "ui/qt_mends/qt_mends.h"
#include "ui/text_field.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <tuple>
#include <utility>

namespace ui {
namespace {

// A text field as assistive technology reads it.
//
// Qt's own interface of a line edit, QAccessibleLineEdit, is not exported,
// so nothing can derive from it to mend it: this class is a copy of it, as
// Qt 6.4 has it, with these changes.
//
// Mends of faults of Qt 6.4.2, each with its version in ui/qt_mends/qt_mends.h:
// - The word or sentence at, before or after the end of the text: Qt's
//   boundary loop never ends once the finder runs past the end, and the
//   program hangs. Orca asks for it when Ctrl+Right reaches the end.
// - The text-attribute run: Qt gives each character a run of its own that
//   ends before it, so that Orca speaks a selected text without its last
//   character.
// - The character's rectangle: Qt's ignores where the box's contents start
//   and how far the text has scrolled, so that in a box whose text is longer
//   than the box a magnifier is sent to the wrong place. Qt's reads the
//   field's private line control, so this one is the program's for good.
//
// The program's own, which no Qt does:
// - The type box's field says the box's description (it has the focus in the
//   box's place, ui/type_box.h).
// - Text inserted, deleted or replaced through the interface goes through the
//   field's validator, as typing does; Qt's checks only a whole new text.
// - Its states: read-only or editable, never both; selected while it holds
//   a selection and with a popup while it offers its context menu, as it
//   does to the eye. Qt's says selectable text instead.
//
// The rest (selection, cursor, the text, the count of characters, the
// offset at a point, scrolling to a part, the Value text) is Qt's, for a
// field that shows its text as typed, as every field of the program does.

class AccessibleTextField : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextField(TextField* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Value && !field()->text().isEmpty())
            return field()->text();
        // The field has the focus in the box's place, so it has the box's
        // name and description: a Windows screen reader says only what the
        // focused element itself is named.
        if (auto* box = qobject_cast<QComboBox*>(field()->parentWidget())) {
            if (which == QAccessible::Name)
                return box->accessibleName();
            if (which == QAccessible::Description)
                return box->accessibleDescription();
        }
        return QAccessibleWidget::text(which);
    }

    void setText(QAccessible::Text which, const QString& text) override {
        if (which != QAccessible::Value) {
            QAccessibleWidget::setText(which, text);
            return;
        }
        setTextChecked(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (field()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectable = true;
        if (field()->hasSelectedText())
            state.selected = true;
        const Qt::ContextMenuPolicy menu = field()->contextMenuPolicy();
        if (menu != Qt::NoContextMenu && menu != Qt::PreventContextMenu)
            state.hasPopup = true;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !field()->hasSelectedText())
            return;
        *start = field()->selectionStart();
        *end = *start + int(field()->selectedText().size());
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        if (start > end)
            return QString();
        return field()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(field()->text().size()); }

    // Qt's reads the field's private line control; the field's own stands
    // in for it, and knows how far the text has scrolled.
    QRect characterRect(int offset) const override {
        const QRect rect = field()->characterRect(offset);
        if (rect.isEmpty())
            return QRect();
        return QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        field()->setCursorPosition(end);
        field()->setCursorPosition(start);
    }

    QString attributes(int offset, int* start, int* end) const override {
        // A field's text is plain: one run without attributes covers all of
        // it. Qt 6.4.2 answers an empty run before the character, and Orca
        // then speaks a selected text without its last character; this is
        // what a Qt that mends it would answer, so it stays whatever the Qt.
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return QString();
        }
        *start = 0;
        *end = count;
        return QString();
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        if constexpr (qtMends::mended(qtMends::wordAtEndMendedIn))
            return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundary, start, end);
        return item(offset, boundary, 0, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        if constexpr (qtMends::mended(qtMends::wordAtEndMendedIn))
            return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundary, start, end);
        return item(offset, boundary, -1, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        if constexpr (qtMends::mended(qtMends::wordAtEndMendedIn))
            return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundary, start, end);
        return item(offset, boundary, +1, start, end);
    }

    // QAccessibleEditableTextInterface: through the field's validator, as
    // typing is, so that nothing reaches the box that typing could not. An
    // insert only at an offset of the text: QString pads one beyond its end
    // with blanks, as far as any client asks.
    void deleteText(int start, int end) override {
        setTextChecked(field()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        if (0 <= offset && offset <= field()->text().size())
            setTextChecked(field()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        setTextChecked(field()->text().replace(start, end - start, text));
    }

private:
    TextField* field() const { return static_cast<TextField*>(widget()); }

    void setTextChecked(QString text) {
        if (const QValidator* validator = field()->validator()) {
            int position = 0;
            if (validator->validate(text, position) != QValidator::Acceptable)
                return;
        }
        field()->setText(text);
    }

    // Offsets are as the interface has them: -2 is the cursor, -1 the end of
    // the text.
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }

    // The item of the boundary's kind that holds offset (step 0), or the one
    // before (-1) or after (+1) it.
    QString item(int offset, QAccessible::TextBoundaryType boundary, int step, int* start,
                 int* end) const {
        const QString all = field()->text();
        const int count = int(all.size());
        offset = atCursor(offset);
        if (offset == -1)
            offset = count;
        *start = *end = -1;
        if (all.isEmpty() || offset < 0 || offset > count)
            return QString();

        QTextBoundaryFinder::BoundaryType type;
        switch (boundary) {
        case QAccessible::CharBoundary:
            type = QTextBoundaryFinder::Grapheme;
            break;
        case QAccessible::WordBoundary:
            type = QTextBoundaryFinder::Word;
            break;
        case QAccessible::SentenceBoundary:
            type = QTextBoundaryFinder::Sentence;
            break;
        default:
            // One line, one paragraph: the whole text, with nothing before
            // or after it.
            if (step == 0) {
                *start = 0;
                *end = count;
                return all;
            }
            *start = *end = step < 0 ? 0 : count;
            return QString();
        }

        auto [from, to] = itemAt(all, type, offset);
        if (step < 0) {
            if (from == 0) {
                *start = *end = 0;
                return QString();
            }
            std::tie(from, to) = itemAt(all, type, from - 1);
        } else if (step > 0) {
            if (to >= count) {
                *start = *end = count;
                return QString();
            }
            std::tie(from, to) = itemAt(all, type, to);
        }
        *start = from;
        *end = to;
        return all.mid(from, to - from);
    }

    // From the item boundary at or before offset to the next one, as Qt's
    // text cursor selects a word; every step stops at the ends of the text.
    static std::pair<int, int> itemAt(const QString& all, QTextBoundaryFinder::BoundaryType type,
                                      int offset) {
        const int count = int(all.size());
        if (offset >= count)
            return {count, count};
        QTextBoundaryFinder finder(type, all);
        const auto atItemBoundary = [&finder] {
            return bool(finder.boundaryReasons() &
                        (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
        };
        finder.setPosition(offset);
        while (finder.position() > 0 && !atItemBoundary())
            finder.toPreviousBoundary();
        const int from = std::max(0, int(finder.position()));
        int to = count;
        while (true) {
            const qsizetype next = finder.toNextBoundary();
            if (next < 0 || next >= count)
                break;
            if (atItemBoundary()) {
                to = int(next);
                break;
            }
        }
        return {from, std::max(from + 1, to)};
    }
};

} // namespace

QAccessibleInterface* createAccessibleTextField(TextField* field) {
    return new AccessibleTextField(field);
}

} // namespace ui
