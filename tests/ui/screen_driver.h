#pragma once

// Drives the real widgets of the screens the way a user does: by object name,
// with mouse clicks and typed keys.

#include "ui/program.h"

#include <QComboBox>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

namespace test {

template <typename Control> Control* child(const ui::Screen& screen, const char* name) {
    if (!screen.isLoaded())
        return nullptr;
    return screen.window()->findChild<Control*>(QString::fromLatin1(name));
}

// The six screens by their names, in the order of Program::screens().
QList<std::pair<QString, ui::Screen*>> namedScreens(ui::Program& program);
ui::Screen& screenNamed(ui::Program& program, const QString& name);

void click(QWidget* widget);
void clickOk(const ui::Screen& screen); // Command1, whatever its caption
void typeInto(const ui::Screen& screen, const char* name, const QString& text);

// Chooses an item of a combo box's list with the mouse, through its popup.
void chooseFromList(QComboBox* combo, const QString& item);
QStringList listItems(const QComboBox* combo);

// Delivers the deletions of closed windows, as the event loop would.
void flushDeletes();
// Top-level widgets that still exist (visible or not) after flushDeletes().
int liveWindowCount();

struct Warning {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    bool okButton = false;
    bool applicationModal = false;
};

// Runs trigger, answers the modal message box it opens with OK and says what
// the box showed. A trigger that opens no box returns shown == false.
Warning answerWarning(const std::function<void()>& trigger);

// One pass through the screens as far as the named screen.
void openSeriesScreen(ui::Program& program);
void openTypeScreen(ui::Program& program, const char* series); // "Q8VX" or "Q8VZ"
void openInputScreen(ui::Program& program, const QString& typeCode);
void enterTemperatures(ui::Program& program, const QString& room, const QString& nozzle,
                       const QString& mould);
QString shownDepth(const ui::Program& program);
// Types the three temperatures, presses OK and returns the depth shown.
QString computeDepth(ui::Program& program, const QString& room, const QString& nozzle,
                     const QString& mould);

// One whole pass from the opening screen's OK back to the series screen,
// which it closes again. Odd passes take the first series; the pass number
// also picks which refusals are provoked on the way. Returns the depth shown.
QString walkPass(ui::Program& program, int pass);

} // namespace test
