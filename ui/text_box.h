#pragma once

#include "ui/text_field.h"

class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;

namespace ui {

// A temperature box. It never holds more than textBoxLengthLimit characters
// and refuses, whole and with a beep, any edit that would make it longer: a
// text cut at the limit could change its meaning ("20", blanks and a letter
// beyond the cut would become a valid 20).
class TextBox : public TextField {
    Q_OBJECT
public:
    TextBox(const QString& text, QWidget* parent);

protected:
    // The validator refuses, but only after Qt has inserted the text, kept
    // every character for undo and laid the line out: tens of milliseconds
    // for a large paste. A paste or drop that would make the text too long
    // is refused here before any of that, whichever way it comes.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

public:
    // The Paste entry of a line edit's standard context menu: the action Qt
    // names "edit-paste" where it names them, else the one with Qt's text.
    static QAction* pasteEntryOf(const QMenu& menu);

private:
    bool wouldBeTooLong(const QString& inserted) const;
    void refuse();
};

} // namespace ui
