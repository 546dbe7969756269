#pragma once

// Drives the real widgets of the screens the way a user does: by object name,
// with mouse clicks and typed keys. Every step that can fail records the
// failure and returns false (or no value), and is [[nodiscard]]: the test
// stops there instead of going on with a control that is not there.

#include "ui/program.h"

#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>
#include <optional>
#include <span>

// QVERIFY for a helper: records the failure and returns `failed` from it.
#define DRIVER_CHECK_OR(condition, failed)                                                         \
    do {                                                                                           \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, "", __FILE__, __LINE__))     \
            return failed;                                                                         \
    } while (false)
#define DRIVER_CHECK(condition) DRIVER_CHECK_OR(condition, false)

namespace test {

template <typename Control> Control* child(const ui::Screen& screen, const char* name) {
    if (!screen.isLoaded())
        return nullptr;
    return screen.window()->findChild<Control*>(QString::fromLatin1(name));
}

// By the screen's name, as its layout gives it; an unknown name stops the run.
ui::Screen& screenNamed(ui::Program& program, const QString& name);
// The series of seriesScreens() whose tag begins the text ("Q8VX", a code).
const ui::SeriesScreen& seriesOf(const QString& tagOrCode);

// The series screen's option button of a series; null if the screen is not loaded.
QRadioButton* optionOf(const ui::Program& program, const QString& tagOrCode);
// The tags of the series whose option buttons are marked.
QStringList markedSeries(const ui::Program& program);

[[nodiscard]] bool click(QWidget* widget);
[[nodiscard]] bool clickOk(const ui::Screen& screen); // Command1, whatever its caption
[[nodiscard]] bool typeInto(const ui::Screen& screen, const char* name, const QString& text);
// Pastes text into a box with Ctrl+V, as a user with a long text would.
[[nodiscard]] bool pasteInto(const ui::Screen& screen, const char* name, const QString& text);

// Types text over the whole text of a combo box's field, as a user does
// once it is selected.
void replaceComboText(QComboBox* combo, const QString& text);
// Chooses an item of a combo box's list with the mouse, through its popup.
[[nodiscard]] bool chooseFromList(QComboBox* combo, const QString& item);
QStringList listItems(const QComboBox* combo);
// Opens a widget's context menu as the right button does; null if none came.
QMenu* openContextMenu(QWidget* widget);
// The entry of a menu whose text, as the menu shows it, starts so; null if none.
QAction* menuEntry(const QMenu* menu, const QString& textStart);

// Why a test that judges the face really drawn cannot run here: neither
// SimSun nor its stand-in is installed. Nothing where one of them is.
std::optional<QString> whyNoScreenFace();

// Delivers the deletions of closed windows, as the event loop would.
void flushDeletes();
// Screen windows that still exist (visible or not) after flushDeletes().
int liveWindowCount();
// Top-level widgets of any kind still alive after flushDeletes(), by class.
QStringList liveTopLevels();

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
// The screen's window made active again, as the window manager does once a
// warning's box has gone.
[[nodiscard]] bool activateAgain(const ui::Screen& screen);
// Runs trigger and checks that it opened a warning with this text.
[[nodiscard]] bool expectWarning(const QString& text, const std::function<bool()>& trigger);

// One pass through the screens as far as the named screen.
[[nodiscard]] bool openSeriesScreen(ui::Program& program);
// From the series screen (opened if it is not): marks the code's series,
// presses OK, chooses the code from the type list and presses OK again, so
// that the input screen is open for that type.
[[nodiscard]] bool chooseType(ui::Program& program, const QString& typeCode);
[[nodiscard]] bool openTypeScreen(ui::Program& program, const QString& seriesTag);
[[nodiscard]] bool openInputScreen(ui::Program& program, const QString& typeCode);
[[nodiscard]] bool enterTemperatures(ui::Program& program, const QString& room,
                                     const QString& nozzle, const QString& mould);
// The depth label's text; nothing if the result screen is not loaded.
[[nodiscard]] std::optional<QString> shownDepth(const ui::Program& program);
// Types the three temperatures, presses OK and returns the depth shown.
[[nodiscard]] std::optional<QString> computeDepth(ui::Program& program, const QString& room,
                                                  const QString& nozzle, const QString& mould);

// What one whole pass does: the type it takes, the refusals it provokes on
// the way, and the depth it must show for 20, 250 and 60 degrees.
struct Pass {
    const char* typeCode;
    bool unknownTypeFirst; // OK on a text that names no type is refused first
    bool badMouldFirst;    // "60C" in the mould box is refused first
    const char* depth;
};
// Every combination of series and refusals once.
std::span<const Pass> variedPasses();
// The pass in words, for a failure message.
QString describe(const Pass& pass);

// One whole pass from the opening screen's OK back to the series screen,
// which it closes again. Returns the depth shown.
[[nodiscard]] std::optional<QString> walkPass(ui::Program& program, const Pass& pass);

} // namespace test
