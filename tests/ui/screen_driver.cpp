/*
 * Works the program's screens for the UI tests with synthetic clicks and keys. The helpers stack
 * up: `click`, `typeInto` and `chooseFromList` act on single widgets, `openSeriesScreen` to
 * `openInputScreen` chain them screen by screen, and `walkPass` and `computeDepth` run on to the
 * depth shown. A modal warning blocks the click that opened it, so whatever reads or answers one
 * is a timer started before that click. A missing control arrives as a null pointer, which the
 * next check turns into a recorded failure. Nothing is remembered between calls: where the program
 * stands is asked of its screens with `isLoaded`.
 */
#include "screen_driver.h"
#include "ui/screen_layout.h"

#include "expected_texts.h"
#include "ui/clipboard.h"
#include "ui/screen_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace test {

ui::Screen& screenNamed(ui::Program& program, const QString& name) {
    for (ui::Screen* screen : program.screens()) {
        if (QLatin1String(screen->name()) == name)
            return *screen;
    }
    // `qFatal` does not return, so a reference is never made from nothing.
    qFatal("no screen named %s", qPrintable(name));
}

const ui::SeriesScreen& seriesOf(const QString& tagOrCode) {
    // The first series whose name begins the text wins: "Q8VZ106011" passes over "Q8VX" and stops
    // at "Q8VZ". A bare tag matches in the same way, so callers may hand in either.
    for (const ui::SeriesScreen& series : ui::seriesScreens()) {
        if (tagOrCode.startsWith(QLatin1String(series.layout.name)))
            return series;
    }
    qFatal("no series for %s", qPrintable(tagOrCode));
}

bool click(QWidget* widget) {
    DRIVER_CHECK(widget);
    // A warning that nobody answers would hold the test in its modal loop
    // until the test's time runs out; one still up seconds later is answered,
    // and the click fails with its text. answerWarning answers at once.
    QString unanswered;
    // A `QPointer` turns null when its box is destroyed, so a later box at the same address is not
    // taken for the one already seen.
    QPointer<QMessageBox> seen;
    QTimer watch;
    watch.setInterval(3000);
    // The timer fires inside the modal loop that `mouseClick` is stuck in. The first tick that
    // finds a box only remembers it; the next tick, 3 seconds later, answers it if it is still the
    // same one. A box is therefore left alone for at least 3 seconds, which gives `answerWarning`
    // ample time to take it first.
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box == seen) {
            unanswered = box->text();
            box->done(QMessageBox::Ok);
        }
        seen = box;
    });
    watch.start();
    QTest::mouseClick(widget, Qt::LeftButton);
    if (!unanswered.isNull()) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("a warning came that nobody expected: \"%1\"").arg(unanswered)),
            __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool clickOk(const ui::Screen& screen) {
    // A screen that is not loaded yields a null button, which `click` records as a failure.
    return click(child<QPushButton>(screen, ui::controlName::ok));
}

bool typeInto(const ui::Screen& screen, const char* name, const QString& text) {
    // 100 characters are still typed, 101 are pasted, and then the clipboard's content is
    // replaced.
    if (text.size() > 100)
        return pasteInto(screen, name, text); // nobody types that much
    auto* edit = child<QLineEdit>(screen, name);
    DRIVER_CHECK(edit);
    edit->setFocus();
    // Nothing here clears the box first: the text goes in at the caret or over a selection. An "A"
    // (0x41) is typed as a key, a "°" (0xB0) is sent as committed text.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(c));
        } else {
            // What an input method commits: a key event that carries the text.
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    return true;
}

bool pasteInto(const ui::Screen& screen, const char* name, const QString& text) {
    auto* edit = child<QLineEdit>(screen, name);
    DRIVER_CHECK(edit);
    edit->setFocus();
    // Checked before the key is sent, since Ctrl+V would otherwise paste whatever the clipboard
    // held before.
    DRIVER_CHECK(ui::copyToClipboard(text));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    return true;
}

void replaceComboText(QComboBox* combo, const QString& text) {
    // The combo box must be editable, or it has no line edit. The first key replaces the
    // selection; an empty text sends no key and leaves the old text standing.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
}

bool chooseFromList(QComboBox* combo, const QString& item) {
    DRIVER_CHECK(combo);
    // The whole item must match: "Q8VZ" does not find "Q8VZ106011", and the index is then -1.
    const int index = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    DRIVER_CHECK(index >= 0);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // The item's rectangle is asked for only once the list is on the screen and scrolled to the
    // item; an item further down a long list would otherwise lie outside the viewport and the
    // click would miss it.
    DRIVER_CHECK(QTest::qWaitFor([&] { return view->isVisible(); }));
    const QModelIndex modelIndex = combo->model()->index(index, 0);
    view->scrollTo(modelIndex);
    const QPoint centre = view->visualRect(modelIndex).center();
    // A press and release on the item is what the popup takes as a choice.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    // Until the popup has closed it would take the clicks meant for the screen beneath.
    DRIVER_CHECK(QTest::qWaitFor([&] { return !view->isVisible(); }));
    return true;
}

QStringList listItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QMenu* openContextMenu(QWidget* widget) {
    if (!widget)
        return nullptr;
    QContextMenuEvent event(QContextMenuEvent::Mouse, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
    // `sendEvent` delivers at once and takes no ownership, so the event can live on the stack.
    QCoreApplication::sendEvent(widget, &event);
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }))
        return nullptr;
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* menuEntry(const QMenu* menu, const QString& textStart) {
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(textStart))
            return action;
    return nullptr;
}

std::optional<QString> whyNoScreenFace() {
    const QStringList installed = QFontDatabase::families();
    // One of the two faces is enough.
    for (const char* face : {"SimSun", "HanaMinA"})
        if (installed.contains(QLatin1String(face), Qt::CaseInsensitive))
            return std::nullopt;
    return QStringLiteral(
        "neither SimSun nor HanaMinA is installed (Debian package fonts-hanazono)");
}

void flushDeletes() {
    // Only deferred deletions are delivered, for every object; other posted events stay queued.
    // Without this, a window closed a moment ago would still be counted as alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int liveWindowCount() {
    flushDeletes();
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Qt keeps some hidden helper windows of its own (popups of combo
        // boxes belong to their combo box and die with it).
        if (qobject_cast<ui::ScreenWindow*>(widget))
            ++count;
    }
    return count;
}

QStringList liveTopLevels() {
    flushDeletes();
    QStringList classes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A combo box's popup is a top-level widget owned by its combo box.
        if (widget->parentWidget() == nullptr)
            classes << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
                           widget->objectName();
    }
    return classes;
}

Warning answerWarning(const std::function<void()>& trigger) {
    Warning seen;
    QTimer poll;
    // An interval of 0 looks for the box on every turn of the event loop. The timer has to run
    // before `trigger`, which does not return while its box is up.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the box is answered, so one call answers one box. A second box stays up,
        // for the watch in `click` to report.
        poll.stop();
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttonCount = static_cast<int>(box->buttons().size());
        seen.okButton = box->button(QMessageBox::Ok) != nullptr;
        seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
        // A box without an OK button is rejected instead, so that `trigger` can return; the caller
        // sees `okButton` false.
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok)
            ok->click();
        else
            box->reject();
    });
    poll.start();
    trigger();
    return seen;
}

bool activateAgain(const ui::Screen& screen) {
    QWidget* window = screen.window();
    DRIVER_CHECK(window);
    window->activateWindow();
    DRIVER_CHECK(QTest::qWaitForWindowActive(window, 30000));
    return true;
}

bool expectWarning(const QString& text, const std::function<bool()>& trigger) {
    bool triggered = false;
    // `answerWarning` takes a trigger without a result, so the outcome is carried out through
    // `triggered`. It is checked first: a step that failed is reported as such, not as a missing
    // warning.
    const Warning warning = answerWarning([&] { triggered = trigger(); });
    DRIVER_CHECK(triggered);
    DRIVER_CHECK(warning.shown);
    DRIVER_CHECK(QTest::qCompare(warning.text, text, "warning.text", "text", __FILE__, __LINE__));
    return true;
}

bool openSeriesScreen(ui::Program& program) {
    // A program already showing its opening screen is not started again.
    if (!program.calculateToolInfo.isLoaded())
        program.start();
    DRIVER_CHECK(clickOk(program.calculateToolInfo));
    return program.calculateToolSel.isLoaded();
}

QRadioButton* optionOf(const ui::Program& program, const QString& tagOrCode) {
    return child<QRadioButton>(program.calculateToolSel, seriesOf(tagOrCode).optionButton);
}

QStringList markedSeries(const ui::Program& program) {
    QStringList marked;
    for (const ui::SeriesScreen& series : ui::seriesScreens()) {
        const QString tag = QLatin1String(series.layout.name);
        // With the series screen not loaded every option is null, and the list comes back empty.
        if (QRadioButton* option = optionOf(program, tag); option && option->isChecked())
            marked << tag;
    }
    return marked;
}

bool openTypeScreen(ui::Program& program, const QString& seriesTag) {
    DRIVER_CHECK(openSeriesScreen(program));
    // `optionOf` goes through `seriesOf`, so a whole type code serves as well as a tag; `walkPass`
    // passes one.
    DRIVER_CHECK(click(optionOf(program, seriesTag)));
    DRIVER_CHECK(clickOk(program.calculateToolSel));
    DRIVER_CHECK(program.typeScreen(seriesOf(seriesTag)).isLoaded());
    return true;
}

bool chooseType(ui::Program& program, const QString& typeCode) {
    const ui::Screen& screen = program.typeScreen(seriesOf(typeCode));
    // Unlike `openTypeScreen`, this does not go back to the opening screen when the series screen
    // is already up, so it can follow a Return from the result screen.
    if (!program.calculateToolSel.isLoaded())
        DRIVER_CHECK(openSeriesScreen(program));
    DRIVER_CHECK(click(optionOf(program, typeCode)));
    DRIVER_CHECK(clickOk(program.calculateToolSel));
    DRIVER_CHECK(screen.isLoaded());
    DRIVER_CHECK(chooseFromList(child<QComboBox>(screen, ui::controlName::typeBox), typeCode));
    DRIVER_CHECK(clickOk(screen));
    DRIVER_CHECK(program.inputForm.isLoaded());
    return true;
}

bool openInputScreen(ui::Program& program, const QString& typeCode) {
    DRIVER_CHECK(openSeriesScreen(program));
    return chooseType(program, typeCode);
}

bool enterTemperatures(ui::Program& program, const QString& room, const QString& nozzle,
                       const QString& mould) {
    // Stops at the first box that fails, and does not press OK.
    return typeInto(program.inputForm, ui::controlName::roomTemperature, room) &&
           typeInto(program.inputForm, ui::controlName::nozzleTemperature, nozzle) &&
           typeInto(program.inputForm, ui::controlName::mouldTemperature, mould);
}

std::span<const Pass> variedPasses() {
    // clang-format off
    static constexpr Pass passes[] = {
        //  type          unknown type  bad mould  depth
        {"Q8VZ106011", true,  true,  "60.172421"},
        {"Q8VX208014", true,  false, "80.228549"},
        {"Q8VZ106011", false, false, "60.172421"},
        {"Q8VX208014", false, true,  "80.228549"},
        {"Q8VZ106011", true,  false, "60.172421"},
        {"Q8VX208014", true,  true,  "80.228549"},
        {"Q8VZ106011", false, true,  "60.172421"},
        {"Q8VX208014", false, false, "80.228549"},
    };
    // clang-format on
    return passes;
}

QString describe(const Pass& pass) {
    // The fourth row reads "Q8VX208014, a bad mould temperature refused first"; a row without
    // refusals is the code alone.
    QStringList parts{QLatin1String(pass.typeCode)};
    if (pass.unknownTypeFirst)
        parts << QStringLiteral("an unknown type refused first");
    if (pass.badMouldFirst)
        parts << QStringLiteral("a bad mould temperature refused first");
    return parts.join(QStringLiteral(", "));
}

std::optional<QString> walkPass(ui::Program& program, const Pass& pass) {
    const QString code = QLatin1String(pass.typeCode);
    DRIVER_CHECK_OR(openTypeScreen(program, code), std::nullopt);
    const ui::Screen& types = program.typeScreen(seriesOf(code));
    auto* combo = child<QComboBox>(types, ui::controlName::typeBox);
    DRIVER_CHECK_OR(combo, std::nullopt);
    if (pass.unknownTypeFirst) {
        // A text that names no type is refused, on the first visit and later.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Q8"));
        DRIVER_CHECK_OR(expectWarning(text::selectTypeFirst, [&] { return clickOk(types); }),
                        std::nullopt);
    }
    DRIVER_CHECK_OR(chooseFromList(combo, code), std::nullopt);
    DRIVER_CHECK_OR(clickOk(types), std::nullopt);

    // OK is pressed before anything is typed, and the warning must be the one for the room
    // temperature. A form that still held the temperatures of an earlier pass would fail here.
    DRIVER_CHECK_OR(
        expectWarning(text::missing[text::Room], [&] { return clickOk(program.inputForm); }),
        std::nullopt);
    DRIVER_CHECK_OR(
        enterTemperatures(program, QStringLiteral("20"), QStringLiteral("250"),
                          pass.badMouldFirst ? QStringLiteral("60C") : QStringLiteral("60")),
        std::nullopt);
    if (pass.badMouldFirst) {
        DRIVER_CHECK_OR(expectWarning(QString::fromStdString(text::notANumber(text::Mould)),
                                      [&] { return clickOk(program.inputForm); }),
                        std::nullopt);
        // The warning leaves the focus in the box, its text selected, so the
        // mended temperature is typed over it.
        auto* mould = child<QLineEdit>(program.inputForm, ui::controlName::mouldTemperature);
        DRIVER_CHECK_OR(program.inputForm.window()->focusWidget() == mould, std::nullopt);
        DRIVER_CHECK_OR(activateAgain(program.inputForm), std::nullopt);
        // The selection may come only after the window is active again, so it is waited for.
        // Typing without it, with the caret at the end, would make "60C60" out of "60C".
        DRIVER_CHECK_OR(QTest::qWaitFor([&] { return mould->selectedText() == mould->text(); }),
                        std::nullopt);
        QTest::keyClicks(mould, QStringLiteral("60"));
    }
    DRIVER_CHECK_OR(clickOk(program.inputForm), std::nullopt);
    // Read while the result screen is still up, since the next click leaves it.
    const std::optional<QString> depth = shownDepth(program);
    DRIVER_CHECK_OR(depth, std::nullopt);
    DRIVER_CHECK_OR(clickOk(program.resultForm), std::nullopt); // Return
    DRIVER_CHECK_OR(program.calculateToolSel.isLoaded(), std::nullopt);
    // Closed and its deletion delivered, so the next pass starts again from the opening screen.
    // The depth is returned without being compared with `pass.depth`; that is left to the caller.
    program.calculateToolSel.window()->close();
    flushDeletes();
    return depth;
}

std::optional<QString> computeDepth(ui::Program& program, const QString& room,
                                    const QString& nozzle, const QString& mould) {
    // The input screen must already be open, as `openInputScreen` leaves it.
    DRIVER_CHECK_OR(enterTemperatures(program, room, nozzle, mould), std::nullopt);
    DRIVER_CHECK_OR(clickOk(program.inputForm), std::nullopt);
    return shownDepth(program);
}

std::optional<QString> shownDepth(const ui::Program& program) {
    auto* label = child<QLabel>(program.resultForm, ui::controlName::depth);
    DRIVER_CHECK_OR(label, std::nullopt);
    return label->text();
}

} // namespace test
