// The screen flow: which screen each action opens and closes, what the
// screens hand over (a typed code counts as chosen), how long windows and
// fields live, and when the run ends; and the keyboard: the tab order, the
// option buttons' arrow keys, the type list's keys, a focused OK or Return
// pressed by Enter once however long it is held, and no button pressed by
// Enter or Escape in a box.

#include "core/nozzle_catalogue.h"
#include "ui/screen_layout.h"
#include "ui/text_field.h"
#include "screen_driver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

using namespace test;

namespace {

// The screens that are loaded, in a fixed order, for readable failures.
QStringList loaded(const ui::Program& p) {
    QStringList names;
    for (const ui::Screen* screen : p.screens()) {
        const QString name = QLatin1String(screen->name());
        // A screen that is loaded but not visible gets a suffix, as in "Q8VZ (hidden)", so a
        // comparison with the plain name also proves that the window is showing.
        if (screen->isLoaded())
            names << (screen->window()->isVisible() ? name : name + QStringLiteral(" (hidden)"));
    }
    return names;
}

// The windows that came up and went, in order, by their screen's name.
class WindowLog : public QObject {
public:
    // A filter on the application sees the events of every widget, so windows created after the
    // log are recorded as well.
    WindowLog() { qApp->installEventFilter(this); }
    ~WindowLog() override { qApp->removeEventFilter(this); }
    QStringList entries;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(object);
        // Child widgets get show and hide events too, so only top-level windows count; those
        // without an object name are passed over, since an entry could not say whose they are.
        if (widget && widget->isWindow() && !widget->objectName().isEmpty() &&
            (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            entries << (event->type() == QEvent::Show ? "up " : "down ") + widget->objectName();
        // The log only watches: returning false lets the event go on to its window.
        return false;
    }
};

// Goes through QWidget::close(), and so through the close event a real close box causes, not
// through the screen's own close(). It also checks the result, because a window may refuse to
// close.
[[nodiscard]] bool pressCloseBox(const ui::Screen& screen) {
    DRIVER_CHECK(screen.isLoaded());
    DRIVER_CHECK(screen.window()->close());
    return true;
}

} // namespace

// The input screen of a pass filled in and active, its OK with the focus:
// where a held key's first press opens the result screen.
QPushButton* focusedInputOk(ui::Program& program) {
    if (!openInputScreen(program, "Q8VZ106011") || !enterTemperatures(program, "20", "250", "60"))
        return nullptr;
    auto* ok = child<QPushButton>(program.inputForm, ui::controlName::ok);
    if (!ok || !QTest::qWaitForWindowActive(program.inputForm.window(), 30000))
        return nullptr;
    ok->setFocus();
    return ok;
}

class FlowTest : public QObject {
    Q_OBJECT

private slots:
    // Every window a test opened went with its screens.
    void cleanup() { QCOMPARE(liveTopLevels(), QStringList()); }

    void startShowsTheOpeningScreenOnly() {
        ui::Program program(QLocale::c());
        program.start();
        QCOMPARE(loaded(program), QStringList{"CalculateToolInfo"});
    }

    void openingOkShowsSeriesAndStaysOpen() {
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        QCOMPARE(loaded(program), (QStringList{"CalculateToolInfo", "CalculateToolSel"}));
        // Activation comes from the window system and may arrive after the window is shown, so it
        // is waited for, not compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), program.calculateToolSel.window(),
                                  30000);
    }

    void seriesOkOpensTheMarkedSeries_data() {
        // clang-format off
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QString>("opened");
        // Holds the tags in reverse. With Q8VX listed before Q8VZ it becomes Q8VZ, Q8VX, so the
        // extra row marks the first series last and expects that one to open, whatever was marked
        // before it.
        QStringList lastFirst;
        for (const ui::SeriesScreen& series : ui::seriesScreens()) {
            const QString tag = QLatin1String(series.layout.name);
            QTest::addRow("%s", series.layout.name) << QStringList{tag} << tag;
            lastFirst.prepend(tag);
        }
        QTest::newRow("only the last mark counts") << lastFirst << lastFirst.last();
        // clang-format on
    }
    void seriesOkOpensTheMarkedSeries() {
        QFETCH(QStringList, marks);
        QFETCH(QString, opened);
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        // The marks are clicked in the order given. A row with several shows that a later click
        // takes the mark away from the earlier button.
        for (const QString& mark : marks)
            QVERIFY(click(optionOf(program, mark)));
        QVERIFY(clickOk(program.calculateToolSel));
        // The series screen is missing from the list because its OK closes it once the type screen
        // is open.
        QCOMPARE(loaded(program), (QStringList{"CalculateToolInfo", opened}));
    }

    // A series the catalogue has and the screens do not offer could never
    // be chosen; one the screens offer must hand over what its formula uses.
    void everySeriesOfTheCatalogueHasItsScreens() {
        const auto catalogue = core::NozzleCatalogue::series();
        const auto screens = ui::seriesScreens();
        // The sizes are compared first, since the loop uses one index for both lists and pairs
        // their entries by position.
        QCOMPARE(screens.size(), catalogue.size());
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        for (std::size_t i = 0; i < screens.size(); ++i) {
            QCOMPARE(QLatin1String(screens[i].layout.name),
                     QLatin1String(catalogue[i].tag.data(), catalogue[i].tag.size()));
            // The addresses are compared, not the contents: the screen must refer to the
            // catalogue's own entry, not to a copy that could come to differ from it.
            QCOMPARE(&screens[i].series(), &catalogue[i]);
            // The two must agree both ways. A series with tip groups whose screen did not hand one
            // over would leave the group of an earlier choice in the input screen.
            QCOMPARE(screens[i].handsOverTipGroup(), catalogue[i].hasTipGroups());
            QVERIFY(optionOf(program, QLatin1String(screens[i].layout.name)));
        }
    }

    void seriesOkWithNothingMarkedDoesNothing() {
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        // Pressed twice, so that a first press which quietly changed something would show up at
        // the second.
        for (int press = 0; press < 2; ++press) {
            const Warning warning =
                answerWarning([&] { QVERIFY(clickOk(program.calculateToolSel)); });
            QVERIFY(!warning.shown);
        }
        QCOMPARE(loaded(program), (QStringList{"CalculateToolInfo", "CalculateToolSel"}));
    }

    void typeOkHandsOverTheChosenType_data() {
        // clang-format off
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("body");
        QTest::addColumn<double>("tip");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("group");
        QTest::newRow("first series") << "Q8VX206014" << 19.0 << 40.3 << "Q8VX" << "VX2";
        // This series hands over no group, so the value the test put there beforehand has to
        // survive.
        QTest::newRow("second series keeps the old group") << "Q8VZ410025" << 48.0 << 52.0 << "Q8VZ" << "leftover";
        // A body length below zero is in the catalogue and must come through as it is, neither
        // refused nor clamped.
        QTest::newRow("negative body length") << "Q8VX204014" << -1.0 << 40.3 << "Q8VX" << "VX2";
        // clang-format on
    }
    void typeOkHandsOverTheChosenType() {
        QFETCH(QString, code);
        QFETCH(double, body);
        QFETCH(double, tip);
        QFETCH(QString, series);
        QFETCH(QString, group);
        ui::Program program(QLocale::c());
        // Set before any type is chosen, to tell a group that was written from one that was left
        // alone: Q8VX206014 replaces it with VX2, while Q8VZ410025 leaves it standing.
        program.inputForm.userSltType = QStringLiteral("leftover");
        QVERIFY(openInputScreen(program, code));
        // Only the opening and the input screen remain; the series and type screens each closed
        // themselves on the way.
        QCOMPARE(loaded(program), (QStringList{"CalculateToolInfo", "InputForm"}));
        QCOMPARE(program.inputForm.bodyLength, body);
        QCOMPARE(program.inputForm.tipLength, tip);
        QCOMPARE(program.inputForm.sltType, series);
        QCOMPARE(program.inputForm.userSltType, group);
    }

    void secondChoiceWins() {
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VX"));
        auto* combo = child<QComboBox>(program.typeScreen("Q8VX"), ui::controlName::typeBox);
        QVERIFY(chooseFromList(combo, "Q8VX104011"));
        QVERIFY(chooseFromList(combo, "Q8VX420025"));
        QVERIFY(clickOk(program.typeScreen("Q8VX")));
        // All three values belong to the second code. The first, Q8VX104011, would have given
        // 10.0, 29.3 and VX1, so a field left over from it would be noticed.
        QCOMPARE(program.inputForm.bodyLength, 148.0);
        QCOMPARE(program.inputForm.tipLength, 51.1);
        QCOMPARE(program.inputForm.userSltType, QStringLiteral("VX4"));
    }

    // The keys go to the box's field, which has the focus; those it leaves
    // alone reach the box.
    void arrowKeysChooseFromTheList() {
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VZ"));
        auto* combo = child<QComboBox>(program.typeScreen("Q8VZ"), ui::controlName::typeBox);
        QLineEdit* field = combo->lineEdit();
        // Three steps down and one up come to two steps from the prompt, which is the entry
        // Q8VZ105011.
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(combo->currentText(), QStringLiteral("Q8VZ105011"));
        // The box and its field are compared separately, because the field could still show the
        // text of an earlier step.
        QCOMPARE(field->text(), QStringLiteral("Q8VZ105011"));
        QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(combo->view()->isVisible());
        // The list is closed again before F4 is tried, so that its being visible afterwards is the
        // work of F4 alone.
        combo->hidePopup();
        QTest::keyClick(field, Qt::Key_F4);
        QTRY_VERIFY(combo->view()->isVisible());
        combo->hidePopup();
        QTRY_VERIFY(!combo->view()->isVisible());
        // Opening the list and dismissing it must leave the choice made with the arrow keys as it
        // was.
        QCOMPARE(combo->currentText(), QStringLiteral("Q8VZ105011"));
        QVERIFY(clickOk(program.typeScreen("Q8VZ")));
        QCOMPARE(program.inputForm.bodyLength, 20.0);
        QCOMPARE(program.inputForm.tipLength, 30.0);
    }

    // A key is handled once: the box takes what the field leaves, and hands
    // none of it back to the field.
    void aKeyInTheTypeBoxIsHandledOnce() {
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VZ"));
        auto* combo = child<QComboBox>(program.typeScreen("Q8VZ"), ui::controlName::typeBox);
        QLineEdit* field = combo->lineEdit();
        // The prompt is selected so that the typed characters replace it instead of being added to
        // it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Q8VZ10601"));
        // A key handled by both the field and the box would show up here as a doubled character.
        // The text is one character short of a full code on purpose; the rest is typed after
        // Return.
        QCOMPARE(field->text(), QStringLiteral("Q8VZ10601"));
        QSignalSpy returned(field, &QLineEdit::returnPressed);
        QSignalSpy finished(field, &QLineEdit::editingFinished);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(returned.count(), 1);
        QCOMPARE(finished.count(), 1);
        // Return must leave the text and the cursor where they were: the 1 is added at the end,
        // and Q8VZ10601 becomes Q8VZ106011.
        QTest::keyClick(field, Qt::Key_1);
        QCOMPARE(field->text(), QStringLiteral("Q8VZ106011"));
        QTest::keyClick(field, Qt::Key_Enter);
        // The spy counts from its creation, so 2 means one signal for Return and one for the
        // keypad's Enter.
        QCOMPARE(returned.count(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("Q8VZ106011"));
    }

    void inputOkShowsTheResultAndReturnLeadsToSeries() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(computeDepth(program, "20", "250", "60"));
        QCOMPARE(loaded(program), (QStringList{"CalculateToolInfo", "ResultForm"}));
        QCOMPARE(program.resultForm.theResult, 60.172421);
        // QCOMPARE allows doubles a tiny relative difference, so the text is compared as well; it
        // pins the six decimals the user sees. The fallback text makes a missing depth readable in
        // the failure.
        QCOMPARE(shownDepth(program).value_or("<no depth>"), QStringLiteral("60.172421"));

        QVERIFY(clickOk(program.resultForm)); // "Return"
        QCOMPARE(loaded(program), (QStringList{"CalculateToolInfo", "CalculateToolSel"}));
        // The series screen is loaded anew, so the mark that led to Q8VZ in this pass is gone.
        QCOMPARE(markedSeries(program), QStringList());
        // Counts windows that exist, not just those in view: the windows of the type, input and
        // result screens must have been destroyed, not merely hidden.
        QCOMPARE(liveWindowCount(), 2);
    }

    // Each step of a pass brings the next window up before the one it leaves
    // goes: in between, the window manager would activate the opening
    // screen's window, and a screen reader would start on that one.
    void nextWindowComesUpBeforeTheOneLeftGoes() {
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        // Created once the series screen is up, so the entries begin with the pass itself.
        WindowLog log;
        QVERIFY(chooseType(program, "Q8VZ106011"));
        QVERIFY(computeDepth(program, "20", "250", "60"));
        QVERIFY(clickOk(program.resultForm)); // "Return"
        // Read in pairs, each "up" stands before the "down" of the screen it replaces. The opening
        // screen does not appear at all, since it stays up throughout.
        QCOMPARE(log.entries, (QStringList{"up Q8VZ", "down CalculateToolSel", "up InputForm",
                                           "down Q8VZ", "up ResultForm", "down InputForm",
                                           "up CalculateToolSel", "down ResultForm"}));
    }

    void secondSeriesAfterFirstUsesItsOwnFormula() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VX208014"));
        // The same three temperatures are used in both passes, so the two depths differ through
        // the chosen type alone: 80.228549 here and 60.172421 for Q8VZ106011.
        QCOMPARE(computeDepth(program, "20", "250", "60").value_or("<no depth>"),
                 QStringLiteral("80.228549"));
        QVERIFY(clickOk(program.resultForm));
        QVERIFY(chooseType(program, "Q8VZ106011"));
        // Still the group of the first pass, because Q8VZ hands over none. The depth below equals
        // that of a run which starts with Q8VZ, so the old group has no part in it.
        QCOMPARE(program.inputForm.userSltType, QStringLiteral("VX2"));
        // Fresh boxes on every load, the fields of the new pass.
        QVERIFY(child<QLineEdit>(program.inputForm, ui::controlName::roomTemperature)->text().isEmpty());
        QCOMPARE(program.inputForm.sltType, QStringLiteral("Q8VZ"));
        QCOMPARE(computeDepth(program, "20", "250", "60").value_or("<no depth>"),
                 QStringLiteral("60.172421"));
    }

    void reopenedTypeScreenIsFreshButRemembersTheChoice() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VX206014"));
        QVERIFY(computeDepth(program, "20", "250", "60"));
        QVERIFY(clickOk(program.resultForm));
        // Marked and confirmed by hand, stopping at the type screen without choosing a type there.
        QVERIFY(click(optionOf(program, "Q8VX")));
        QVERIFY(clickOk(program.calculateToolSel));

        auto* combo = child<QComboBox>(program.typeScreen("Q8VX"), ui::controlName::typeBox);
        // The list is filled once for each load; entries added to an old list would make the count
        // larger.
        QCOMPARE(combo->count(), 27);
        QCOMPARE(combo->currentText(), QStringLiteral("--Please Select--"));
        // The prompt is only text in the field, not an entry of the list, so no index belongs to
        // it.
        QCOMPARE(combo->currentIndex(), -1);
        // Cleared so that the 19.0 below can only come from the OK that follows, not from the
        // first pass.
        program.inputForm.bodyLength = 0;
        // Nothing has been chosen since the screen was reopened. OK falls back on Q8VX206014,
        // which the screen object kept although its window and controls were created anew.
        QVERIFY(clickOk(program.typeScreen("Q8VX")));
        QCOMPARE(program.inputForm.bodyLength, 19.0);
        QCOMPARE(program.inputForm.tipLength, 40.3);
        QCOMPARE(program.inputForm.userSltType, QStringLiteral("VX2"));
    }

    void typeScreensRememberSeparately() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VX206014"));
        // Closing the input screen leaves just the opening screen, from which the second pass can
        // start.
        QVERIFY(pressCloseBox(program.inputForm));
        QVERIFY(openTypeScreen(program, "Q8VZ"));
        // Nothing was ever chosen on this screen, so OK refuses.
        const Warning warning =
            answerWarning([&] { QVERIFY(clickOk(program.typeScreen("Q8VZ"))); });
        QVERIFY(warning.shown);
        // The refused OK leaves its own screen open and opens no input screen, although a type
        // chosen on the other type screen is still remembered there.
        QCOMPARE(loaded(program), (QStringList{"CalculateToolInfo", "Q8VZ"}));
    }

    void closeBoxClosesOnlyThatScreen() {
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VZ"));
        QVERIFY(pressCloseBox(program.typeScreen("Q8VZ")));
        QCOMPARE(loaded(program), QStringList{"CalculateToolInfo"});
        QCOMPARE(liveWindowCount(), 1);
    }

    void openingOkWhileSeriesIsOpenRaisesItUnchanged() {
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        // Kept to tell a window that was raised from one that was loaded again. The mark set next
        // serves the same end, as a newly loaded screen comes up with none.
        QWidget* before = program.calculateToolSel.window();
        QVERIFY(click(optionOf(program, "Q8VZ")));
        // Puts the opening screen in front, as it would be when a user goes back to it to press
        // its OK.
        QApplication::setActiveWindow(program.calculateToolInfo.window());
        QVERIFY(clickOk(program.calculateToolInfo));
        QCOMPARE(program.calculateToolSel.window(), before);
        QVERIFY(optionOf(program, "Q8VZ")->isChecked());
        QCOMPARE(liveWindowCount(), 2);
    }

    void openingOkBringsAMinimisedSeriesScreenBack() {
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        QWidget* series = program.calculateToolSel.window();
        // Minimising is a window state and does not unload the screen, so the opening OK finds it
        // loaded and has to restore it, not create it.
        series->showMinimized();
        QVERIFY(series->windowState().testFlag(Qt::WindowMinimized));
        QVERIFY(clickOk(program.calculateToolInfo));
        QCOMPARE(program.calculateToolSel.window(), series);
        QVERIFY(!series->windowState().testFlag(Qt::WindowMinimized));
        QVERIFY(series->isVisible());
    }

    void openingOkWhileATypeScreenIsOpenLoadsSeriesAgain() {
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VX"));
        QVERIFY(clickOk(program.calculateToolInfo));
        // The series screen had closed when the type screen opened. It is therefore loaded afresh,
        // without a mark, and stands beside the type screen, which is left alone.
        QCOMPARE(loaded(program), (QStringList{"CalculateToolInfo", "CalculateToolSel", "Q8VX"}));
        QVERIFY(!optionOf(program, "Q8VX")->isChecked());
    }

    void secondPassIntoAnOpenInputScreenKeepsTheTypedTemperatures() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(enterTemperatures(program, "20", "250", "60"));
        QWidget* window = program.inputForm.window();

        // Starts a second pass from the opening screen while the input screen of the first is
        // still open with its boxes filled.
        QVERIFY(clickOk(program.calculateToolInfo));
        QVERIFY(chooseType(program, "Q8VX208014"));

        // The same window is used again, which is why the typed temperatures are still there; only
        // the type handed over changes.
        QCOMPARE(program.inputForm.window(), window);
        QCOMPARE(child<QLineEdit>(program.inputForm, ui::controlName::nozzleTemperature)->text(), QStringLiteral("250"));
        QCOMPARE(program.inputForm.sltType, QStringLiteral("Q8VX"));
        QVERIFY(clickOk(program.inputForm));
        // The depth of Q8VX208014 at 20, 250 and 60, so the new type is combined with the
        // temperatures typed before it was chosen.
        QCOMPARE(shownDepth(program).value_or("<no depth>"), QStringLiteral("80.228549"));
    }

    void closingTheOpeningScreenFirstEndsTheRun() {
        ui::Program program(QLocale::c());
        QSignalSpy finished(&program, &ui::Program::finished);
        program.start();
        QVERIFY(pressCloseBox(program.calculateToolInfo));
        // The end of the run is announced from the event loop, not from within the close, so it is
        // waited for.
        QTRY_COMPARE(finished.count(), 1);
    }

    void closeThenShowNeverEndsTheRun() {
        ui::Program program(QLocale::c());
        QSignalSpy finished(&program, &ui::Program::finished);
        QVERIFY(openSeriesScreen(program));
        QVERIFY(pressCloseBox(program.calculateToolInfo));
        // Gives an announcement that is already queued the chance to arrive; without this the
        // count of 0 would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);

        // Each of these closes its own screen as it shows the next.
        QVERIFY(chooseType(program, "Q8VZ106011"));
        QVERIFY(computeDepth(program, "20", "250", "60"));
        QVERIFY(clickOk(program.resultForm));
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        // The opening screen was closed at the start and none of these steps brings it back.
        QCOMPARE(loaded(program), QStringList{"CalculateToolSel"});

        QVERIFY(pressCloseBox(program.calculateToolSel));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(liveWindowCount(), 0);
    }

    // The run ends once a handler has finished and left no screen loaded,
    // whatever the order of closing and showing within it.
    void runEndsOnlyWhenAHandlerLeavesNoScreenLoaded_data() {
        // clang-format off
        QTest::addColumn<QStringList>("handler"); // "close NAME" or "show NAME", in order
        QTest::addColumn<bool>("ends");
        QTest::newRow("close, then show another") << QStringList{"close CalculateToolSel", "show CalculateToolInfo"} << false;
        QTest::newRow("show another, then close") << QStringList{"show CalculateToolInfo", "close CalculateToolSel"} << false;
        // Between the two steps no screen is loaded at all. A check made at the close itself would
        // end the run here.
        QTest::newRow("close, then show it again") << QStringList{"close CalculateToolSel", "show CalculateToolSel"} << false;
        QTest::newRow("close with no show") << QStringList{"close CalculateToolSel"} << true;
        // The second close finds nothing to close, and the end must still be announced just once.
        QTest::newRow("close twice") << QStringList{"close CalculateToolSel", "close CalculateToolSel"} << true;
        // Closing a screen that is not loaded must not count as an end, as CalculateToolSel is
        // still up.
        QTest::newRow("close one not loaded") << QStringList{"close Q8VZ"} << false;
        QTest::newRow("show the visible screen") << QStringList{"show CalculateToolSel"} << false;
        QTest::newRow("show the visible screen, then close it") << QStringList{"show CalculateToolSel", "close CalculateToolSel"} << true;
        // clang-format on
    }
    void runEndsOnlyWhenAHandlerLeavesNoScreenLoaded() {
        QFETCH(QStringList, handler);
        QFETCH(bool, ends);
        ui::Program program(QLocale::c());
        QSignalSpy finished(&program, &ui::Program::finished);
        // Shown directly instead of through start(), so the opening screen is not loaded and
        // closing this one can leave none.
        program.calculateToolSel.show(); // the only screen loaded
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        // One handler: every step in one event, as a click runs.
        QMetaObject::invokeMethod(
            &program,
            [&] {
                for (const QString& step : handler) {
                    // The name is everything after the first space: "close Q8VZ" gives "Q8VZ".
                    ui::Screen& screen = screenNamed(program, step.section(QLatin1Char(' '), 1));
                    if (step.startsWith(QLatin1String("close")))
                        screen.close();
                    else
                        screen.show();
                }
            },
            Qt::QueuedConnection);
        if (ends)
            QTRY_COMPARE(finished.count(), 1);
        // Runs the event loop a few more times, so that an announcement that should not come, or a
        // second one, has arrived before the exact count is compared.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(finished.count(), ends ? 1 : 0);
        QCOMPARE(program.anyScreenLoaded(), !ends);
    }

    void runEndsWhenTheLastWindowClosesInAnyOrder_data() {
        // clang-format off
        QTest::addColumn<bool>("openingFirst");
        QTest::newRow("opening screen first") << true;
        QTest::newRow("opening screen last") << false;
        // clang-format on
    }
    void runEndsWhenTheLastWindowClosesInAnyOrder() {
        QFETCH(bool, openingFirst);
        ui::Program program(QLocale::c());
        QSignalSpy finished(&program, &ui::Program::finished);
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(computeDepth(program, "20", "250", "60"));

        // The cast gives both branches of the conditional a common type; the two screens are of
        // different classes, and the other one converts to the base.
        const ui::Screen& first =
            openingFirst ? static_cast<ui::Screen&>(program.calculateToolInfo) : program.resultForm;
        const ui::Screen& last =
            openingFirst ? static_cast<ui::Screen&>(program.resultForm) : program.calculateToolInfo;
        QVERIFY(pressCloseBox(first));
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        QVERIFY(pressCloseBox(last));
        QTRY_COMPARE(finished.count(), 1);
    }

    void resultClosedByCloseBoxLeavesOpeningForANewPass() {
        ui::Program program(QLocale::c());
        QSignalSpy finished(&program, &ui::Program::finished);
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(computeDepth(program, "20", "250", "60"));
        QVERIFY(pressCloseBox(program.resultForm));
        // Unlike the screen's Return button, the close box does not lead to the series screen.
        QCOMPARE(loaded(program), QStringList{"CalculateToolInfo"});
        QVERIFY(clickOk(program.calculateToolInfo));
        QCOMPARE(loaded(program), (QStringList{"CalculateToolInfo", "CalculateToolSel"}));
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
    }
    void tabOrderOfTheInputScreen() {
        ui::Program program(QLocale::c());
        program.inputForm.show();
        // Until a window of the program is active no widget has the application's focus, and the
        // next line would follow a null pointer.
        QVERIFY(QTest::qWaitForWindowActive(program.inputForm.window(), 30000));
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Four Tabs pass the two remaining boxes and OK and come back to the first box, so the
        // order is shown to be closed.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{ui::controlName::roomTemperature, ui::controlName::nozzleTemperature, ui::controlName::mouldTemperature, ui::controlName::ok, ui::controlName::roomTemperature}));
    }

    // A box tabbed into selects its text only once its focus is told. A key
    // the window system had queued before (typed at once, or while the
    // program was busy) replaces the text all the same, and the key after
    // it is added to it: "60" typed after a Tab is 60, never 0. A box the
    // focus comes back to after a warning selects its text the same way. An
    // input method's commit is typing too.
    void keysTypedAtOnceAfterTheFocusAreKept_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<bool>("byInputMethod");
        for (const bool byInputMethod : {false, true}) {
            const char* by = byInputMethod ? ", an input method's" : "";
            QTest::addRow("tabbed into, empty%s", by) << QString() << true << byInputMethod;
            QTest::addRow("tabbed into, with text%s", by) << QStringLiteral("25") << true << byInputMethod;
            QTest::addRow("back after a warning, with text%s", by) << QStringLiteral("x") << false
                                                                  << byInputMethod;
        }
    }
    void keysTypedAtOnceAfterTheFocusAreKept() {
        QFETCH(QString, before);
        QFETCH(bool, byTab);
        QFETCH(bool, byInputMethod);
        ui::Program program(QLocale::c());
        program.inputForm.show();
        QWidget* window = program.inputForm.window();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        auto* nozzle = window->findChild<QLineEdit*>(ui::controlName::nozzleTemperature);
        auto* mould = qobject_cast<ui::TextField*>(
            window->findChild<QLineEdit*>(ui::controlName::mouldTemperature));
        QVERIFY(nozzle && mould);
        mould->setText(before);
        if (byTab) {
            nozzle->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(nozzle, Qt::Key_Tab);
        } else {
            mould->setFocus(Qt::OtherFocusReason);
            mould->deselect();
            mould->selectAllOnceFocusIsTold();
        }
        QCOMPARE(QApplication::focusWidget(), mould);
        const auto type = [&](Qt::Key key, const QString& text) {
            if (!byInputMethod) {
                QTest::keyClick(mould, key);
                return;
            }
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(mould, &commit);
        };
        // Sent at once, as queued keys are handed over: nothing ran between.
        type(Qt::Key_6, QStringLiteral("6"));
        QCoreApplication::processEvents();
        type(Qt::Key_0, QStringLiteral("0"));
        QCOMPARE(mould->text(), QStringLiteral("60"));
    }

    // Every option button is a Tab stop; the arrow keys move between them and
    // mark the one they move to; taking the focus marks nothing.
    void seriesScreenByKeyboard() {
        ui::Program program(QLocale::c());
        program.calculateToolSel.show();
        QVERIFY(QTest::qWaitForWindowActive(program.calculateToolSel.window(), 30000));
        auto* first = child<QRadioButton>(program.calculateToolSel, ui::controlName::q8vxOption);
        auto* second = child<QRadioButton>(program.calculateToolSel, ui::controlName::q8vzOption);
        const auto focused = [] { return QApplication::focusWidget()->objectName(); };
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        // Starts with the widget that has the focus on opening, then takes three Tabs forward and
        // two back: first option, second option, OK, first option, then OK and the second option
        // again.
        QStringList visited{focused()};
        for (int i = 0; i < 3; ++i) {
            press(Qt::Key_Tab);
            visited << focused();
        }
        // Shift+Tab reaches a widget as the key Backtab with Shift held, so it is sent that way.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        visited << focused();
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        visited << focused();
        QCOMPARE(visited,
                 (QStringList{ui::controlName::q8vxOption, ui::controlName::q8vzOption, ui::controlName::ok, ui::controlName::q8vxOption, ui::controlName::ok, ui::controlName::q8vzOption}));
        // The focus has been on each option button more than once by now, and neither may have
        // been marked by that.
        QVERIFY(!first->isChecked() && !second->isChecked());

        press(Qt::Key_Up);
        QCOMPARE(focused(), QString::fromLatin1(ui::controlName::q8vxOption));
        QVERIFY(first->isChecked() && !second->isChecked());
        press(Qt::Key_Down);
        QCOMPARE(focused(), QString::fromLatin1(ui::controlName::q8vzOption));
        QVERIFY(!first->isChecked() && second->isChecked());
        // From the last button the arrow goes round to the first.
        press(Qt::Key_Right);
        QCOMPARE(focused(), QString::fromLatin1(ui::controlName::q8vxOption));
        QVERIFY(first->isChecked());
        // Still two Tab stops once one is marked.
        press(Qt::Key_Tab);
        QCOMPARE(focused(), QString::fromLatin1(ui::controlName::q8vzOption));
        QVERIFY(first->isChecked());
        // The focus is on the second button while the mark is on the first. OK goes by the mark
        // and opens Q8VX.
        QVERIFY(clickOk(program.calculateToolSel));
        QVERIFY(program.typeScreen("Q8VX").isLoaded());
    }

    // A focused OK or Return is pressed by Enter and by the keypad's Enter,
    // as a focused button on Windows is, and by neither with Ctrl, Shift or
    // Alt; Esc presses nothing.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("presses");
        const char* screens[] = {"opening", "series", "Q8VX type", "Q8VZ type", "input", "result"};
        // The position in this list is what the test switches on, so the two must stay in step: 0
        // is the opening screen, 4 the input screen and 5 the result screen.
        for (int screen = 0; screen < int(std::size(screens)); ++screen) {
            QTest::addRow("%s, Enter", screens[screen])
                << screen << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
            // The keypad's Enter is a key of its own and arrives with the keypad modifier set,
            // which must not be taken for one of the modifiers that stop the press.
            QTest::addRow("%s, keypad Enter", screens[screen])
                << screen << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        }
        for (const auto& [name, modifier] : {std::pair{"Ctrl", Qt::ControlModifier},
                                             std::pair{"Shift", Qt::ShiftModifier},
                                             std::pair{"Alt", Qt::AltModifier}}) {
            // 4 is "input" in the list above and 5, in the next row, is "result".
            QTest::addRow("input, %s+Enter", name)
                << 4 << int(Qt::Key_Return) << int(modifier) << false;
            QTest::addRow("result, %s+keypad Enter", name)
                << 5 << int(Qt::Key_Enter) << int(modifier | Qt::KeypadModifier) << false;
        }
    }
    void enterPressesTheFocusedButton() {
        QFETCH(int, screen);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, presses);
        ui::Program program(QLocale::c());
        const ui::Screen* shown = nullptr;
        // Tells whether the button was pressed by what a press brings about, the next screen being
        // loaded. In each case that screen is not loaded when the keys are sent.
        std::function<bool()> pressed;
        switch (screen) {
        case 0:
            program.start();
            shown = &program.calculateToolInfo;
            pressed = [&] { return program.calculateToolSel.isLoaded(); };
            break;
        case 1:
            QVERIFY(openSeriesScreen(program));
            // Without a mark OK does nothing, and a press that worked could not be told from one
            // that did not.
            QVERIFY(click(optionOf(program, "Q8VX")));
            shown = &program.calculateToolSel;
            pressed = [&] { return program.typeScreen("Q8VX").isLoaded(); };
            break;
        case 2:
        case 3: {
            const char* tag = screen == 2 ? "Q8VX" : "Q8VZ";
            QVERIFY(openTypeScreen(program, tag));
            // A code has to be in the box, or OK would raise its warning instead of opening the
            // input screen.
            replaceComboText(child<QComboBox>(program.typeScreen(tag), ui::controlName::typeBox),
                             screen == 2 ? "Q8VX104011" : "Q8VZ106011");
            shown = &program.typeScreen(tag);
            pressed = [&] { return program.inputForm.isLoaded(); };
            break;
        }
        case 4:
            QVERIFY(openInputScreen(program, "Q8VZ106011"));
            QVERIFY(enterTemperatures(program, "20", "250", "60"));
            shown = &program.inputForm;
            pressed = [&] { return program.resultForm.isLoaded(); };
            break;
        default:
            QVERIFY(openInputScreen(program, "Q8VZ106011"));
            QVERIFY(computeDepth(program, "20", "250", "60"));
            shown = &program.resultForm;
            // The series screen closed itself earlier in the pass, so it can be loaded here only
            // through Return.
            pressed = [&] { return program.calculateToolSel.isLoaded(); };
            break;
        }
        // The button has the same control name on all the screens, also on the result screen,
        // where it reads "Return".
        auto* button = child<QPushButton>(*shown, ui::controlName::ok);
        QVERIFY(button);
        button->setFocus();
        // Escape goes first and to the same button. It must leave the screen as it was, so the key
        // that follows meets the button unpressed.
        QTest::keyClick(button, Qt::Key_Escape);
        QVERIFY(!pressed());
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pressed(), presses);
    }

    // Enter held down on the input screen's OK opens the result screen, and
    // the keyboard's repeats, which reach the Return that has the focus by
    // then, press nothing: in Windows' way (presses marked repeated) and in
    // X's (a release and a press, both marked, for each repeat).
    // On X a repeat's release and press share the server's time, and Qt
    // marks them only when it has both in hand: unmarked, the time tells.
    void enterHeldDownMovesOneScreenOn_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("pairs");
        QTest::addColumn<bool>("marked");
        QTest::addRow("Enter, repeated presses") << int(Qt::Key_Return) << false << true;
        QTest::addRow("Enter, repeated releases and presses") << int(Qt::Key_Return) << true << true;
        QTest::addRow("keypad Enter, repeated presses") << int(Qt::Key_Enter) << false << true;
        QTest::addRow("keypad Enter, repeated releases and presses") << int(Qt::Key_Enter) << true << true;
        QTest::addRow("Space, repeated presses") << int(Qt::Key_Space) << false << true;
        QTest::addRow("Space, repeated releases and presses") << int(Qt::Key_Space) << true << true;
#ifndef Q_OS_WIN
        QTest::addRow("Enter, unmarked pairs at one time") << int(Qt::Key_Return) << true << false;
        QTest::addRow("Space, unmarked pairs at one time") << int(Qt::Key_Space) << true << false;
#endif
    }
    void enterHeldDownMovesOneScreenOn() {
        QFETCH(int, key);
        QFETCH(bool, pairs);
        QFETCH(bool, marked);
        ui::Program program(QLocale::c());
        QPushButton* ok = focusedInputOk(program);
        QVERIFY(ok);
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        quint64 time = 1000;
        const auto send = [&](QEvent::Type type, bool repeated) {
            // Where the window system sends a key: to what has the focus now.
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                return;
            QKeyEvent event(type, key, modifiers, QString(), repeated && marked);
            event.setTimestamp(time);
            QApplication::sendEvent(focus, &event);
            // A repeat's release and press at one time; anything else later.
            if (!(repeated && type == QEvent::KeyRelease))
                time += 40;
        };
        send(QEvent::KeyPress, false);
        QVERIFY(program.resultForm.isLoaded());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                                  child<QWidget>(program.resultForm, ui::controlName::ok), 30000);
        for (int repeat = 0; repeat < 20; ++repeat) {
            if (pairs)
                send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
        QVERIFY(program.resultForm.isLoaded());
        QVERIFY(!program.calculateToolSel.isLoaded());
        // A new press is the user's own.
        send(QEvent::KeyPress, false);
        QVERIFY(!program.resultForm.isLoaded());
        QVERIFY(program.calculateToolSel.isLoaded());
    }

#ifndef Q_OS_WIN
    // A press at the time of a release is a repeat only of the key released:
    // Enter pressed as another key comes up (Tab, a letter) is the user's own.
    void aPressPairsOnlyWithItsOwnKeysRelease_data() {
        QTest::addColumn<int>("released");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<bool>("presses");
        QTest::addRow("Enter after Enter's release") << int(Qt::Key_Return) << int(Qt::Key_Return) << false;
        QTest::addRow("Enter after Tab's release") << int(Qt::Key_Tab) << int(Qt::Key_Return) << true;
        QTest::addRow("Space after a letter's release") << int(Qt::Key_A) << int(Qt::Key_Space) << true;
        QTest::addRow("Space after Enter's release") << int(Qt::Key_Return) << int(Qt::Key_Space) << true;
    }
    void aPressPairsOnlyWithItsOwnKeysRelease() {
        QFETCH(int, released);
        QFETCH(int, pressed);
        QFETCH(bool, presses);
        ui::Program program(QLocale::c());
        QPushButton* ok = focusedInputOk(program);
        QVERIFY(ok);
        QKeyEvent release(QEvent::KeyRelease, released, Qt::NoModifier);
        release.setTimestamp(5000);
        QApplication::sendEvent(ok, &release);
        QKeyEvent press(QEvent::KeyPress, pressed, Qt::NoModifier);
        press.setTimestamp(5000);
        QApplication::sendEvent(ok, &press);
        QCOMPARE(program.resultForm.isLoaded(), presses);
    }
#endif

    // A warning raised by a press of Enter stays up through the repeats of
    // the key that raised it, and goes on a new press, which puts the focus
    // in the box it names (or leaves it on OK where it names none); Enter
    // then presses OK again.
    void heldEnterLeavesTheWarningUp_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("nozzle");
        QTest::addColumn<QString>("mould");
        QTest::addColumn<QString>("focus");
        QTest::addRow("room missing") << "" << "" << "" << ui::controlName::roomTemperature;
        QTest::addRow("nozzle missing") << "20" << "" << "" << ui::controlName::nozzleTemperature;
        QTest::addRow("mould missing") << "20" << "250" << "" << ui::controlName::mouldTemperature;
        QTest::addRow("no box to name") << "100000" << "250" << "0" << ui::controlName::ok;
        // A depth of zero or less: the temperature farthest from zero.
        QTest::addRow("depth below zero") << "1000000" << "0" << "1000000" << ui::controlName::roomTemperature;
        QTest::addRow("depth rounding to nothing") << "20" << "250" << "99999999999999999999"
                                                   << ui::controlName::mouldTemperature;
    }
    void heldEnterLeavesTheWarningUp() {
        QFETCH(QString, room);
        QFETCH(QString, nozzle);
        QFETCH(QString, mould);
        QFETCH(QString, focus);
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(enterTemperatures(program, room, nozzle, mould));
        auto* ok = child<QPushButton>(program.inputForm, ui::controlName::ok);
        QVERIFY(ok);
        // To what has the focus, as the window system sends a key: while the
        // warning is up, its OK (the offscreen platform does not move the
        // application's focus into it).
        const auto send = [](QEvent::Type type, bool repeated) {
            QWidget* to = QApplication::focusWidget();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                to = box->focusWidget() ? box->focusWidget() : box;
            if (!to)
                return;
            QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QString(), repeated);
            QApplication::sendEvent(to, &event);
        };
        const auto warning = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
        QVERIFY(QTest::qWaitForWindowActive(program.inputForm.window(), 30000));
        for (int press = 0; press < 2; ++press) {
            ok->setFocus();
            QVERIFY(QApplication::focusWidget() == ok);
            bool raised = false;
            bool upThroughRepeats = false;
            bool answered = false;
            // The warning's event loop runs inside the press that raises it.
            QTimer::singleShot(0, ok, [&] {
                raised = warning();
                // Only while it is up: a repeat that answered it must not
                // go on to press the screen's OK.
                for (int repeat = 0; repeat < 20 && warning(); ++repeat) {
                    send(QEvent::KeyRelease, true);
                    if (warning())
                        send(QEvent::KeyPress, true);
                }
                upThroughRepeats = warning();
                if (!upThroughRepeats)
                    return;
                send(QEvent::KeyRelease, false);
                send(QEvent::KeyPress, false);
                answered = !warning();
                send(QEvent::KeyRelease, false);
                if (QMessageBox* left = warning())
                    left->reject();
            });
            send(QEvent::KeyPress, false);
            QVERIFY(raised);
            QVERIFY(upThroughRepeats);
            QVERIFY(answered);
            QVERIFY(program.inputForm.isLoaded());
            QVERIFY(!program.resultForm.isLoaded());
            QVERIFY(activateAgain(program.inputForm));
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), 30000);
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
    }

    // Enter or Esc in a box presses no button: none is a window's default.
    void noButtonIsPressedByEnterOrEscapeInABox() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        // With valid temperatures in place, a press of OK would open the result screen, so a key
        // that pressed it by mistake could not go unnoticed.
        QVERIFY(enterTemperatures(program, "20", "250", "60"));
        // Looks at the buttons of all loaded screens, including the opening one. An auto-default
        // button counts as well, since in a dialog it can become the default one by itself.
        for (auto* button : QApplication::allWidgets()) {
            if (auto* push = qobject_cast<QPushButton*>(button))
                QVERIFY(!push->isDefault() && !push->autoDefault());
        }
        auto* room = child<QLineEdit>(program.inputForm, ui::controlName::roomTemperature);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            // Also notices a warning, the other thing a press of OK could lead to.
            const Warning warning = answerWarning([&] { QTest::keyClick(room, key); });
            QVERIFY(!warning.shown);
            QVERIFY(program.inputForm.isLoaded());
            QVERIFY(!program.resultForm.isLoaded());
        }

        QVERIFY(openTypeScreen(program, "Q8VX"));
        auto* combo = child<QComboBox>(program.typeScreen("Q8VX"), ui::controlName::typeBox);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape})
            QTest::keyClick(combo->lineEdit(), key);
        QVERIFY(program.typeScreen("Q8VX").isLoaded());
        // Return in an editable combo box could take the field's text as an entry or a choice; the
        // prompt has to stay just as it was.
        QCOMPARE(combo->currentText(), QStringLiteral("--Please Select--"));
    }

    // The window system gives a new window the keyboard only once it has it
    // on the screen: keys typed at once after the click that opens a screen
    // still come to the window closed by it, and are the new screen's, in
    // the order typed. The first letter of a code replaces the prompt as
    // the rest do.
    void keysTypedAsAScreenOpensAreItsOwn() {
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        QVERIFY(click(optionOf(program, QStringLiteral("Q8VZ"))));
        QPointer<QWidget> series = program.calculateToolSel.window();
        QVERIFY(QTest::qWaitForWindowActive(series, 30000));
        QVERIFY(clickOk(program.calculateToolSel));
        ui::TypeScreen& screen = program.typeScreen("Q8VZ");
        QVERIFY(screen.isLoaded());
        QVERIFY(series && series->windowHandle());
        // Windows makes a window active as it is shown, and its keys come to
        // it from then on, before Qt has handled its activation.
        const bool activeAtOnce = screen.window()->isActiveWindow();
#ifndef Q_OS_WIN
        QVERIFY2(!activeAtOnce, "the type screen had the keyboard at once: nothing came between");
#endif
        QWindow* typedInto = activeAtOnce ? screen.window()->windowHandle() : series->windowHandle();
        for (const char key : {'Q', '8'})
            QTest::keyClick(typedInto, key);
        QVERIFY(QTest::qWaitForWindowActive(screen.window(), 30000));
        auto* combo = child<QComboBox>(screen, ui::controlName::typeBox);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), combo->lineEdit(), 30000);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("VZ106011"));
        QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Q8VZ106011"));
        // The closed window goes once its keys are handed over.
        QTRY_VERIFY_WITH_TIMEOUT(!series, 30000);
        QVERIFY(clickOk(screen));
        QCOMPARE(program.inputForm.bodyLength, 30.0);
    }

    // Typed as the type screen opens, after a Tab back from OK, after the
    // warning, or after a type chosen from the list with the mouse: the code
    // replaces the box's text, as in a Windows drop-down combo box, and OK
    // takes it.
    void typingReplacesTheTypeBoxText_data() {
        QTest::addColumn<int>("arrival");
        QTest::addRow("the screen opening") << 0;
        QTest::addRow("Shift+Tab from OK") << 1;
        QTest::addRow("back from the warning") << 2;
        QTest::addRow("back from the list") << 3;
    }
    void typingReplacesTheTypeBoxText() {
        QFETCH(int, arrival);
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VZ"));
        ui::TypeScreen& screen = program.typeScreen("Q8VZ");
        auto* combo = child<QComboBox>(screen, ui::controlName::typeBox);
        auto* ok = child<QPushButton>(screen, ui::controlName::ok);
        QVERIFY(combo && ok);
        QVERIFY(QTest::qWaitForWindowActive(screen.window(), 30000));
        if (arrival == 1) {
            ok->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (arrival == 2) {
            QVERIFY(expectWarning(QStringLiteral("Sorry! Please select the NOZZLE TYPE first."),
                                  [&] { return clickOk(screen); }));
            QVERIFY(activateAgain(screen));
        } else if (arrival == 3) {
            QVERIFY(chooseFromList(combo, QStringLiteral("Q8VZ105011")));
            QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Q8VZ105011"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), combo->lineEdit(), 30000);
        // A user's keys come after what the focus queued. Sent to the field
        // itself: the offscreen platform leaves no window active once the
        // list's popup has gone, where a desktop gives the screen back.
        QCoreApplication::processEvents();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Q8VZ106011"));
        QCOMPARE(combo->currentText(), QStringLiteral("Q8VZ106011"));
        QVERIFY(clickOk(screen));
        QVERIFY(program.inputForm.isLoaded());
        QCOMPARE(program.inputForm.bodyLength, 30.0);
    }

    // The program going while a typed code is in the focused type box: the
    // box reports the code as the focus leaves it, and no handler of the
    // half-destroyed screen may take it.
    void programGoesWithATypedCodeInTheFocusedBox() {
        // Held by pointer so that it can be destroyed in the middle of the test, while the local
        // variables are still there to record what happens.
        auto program = std::make_unique<ui::Program>(QLocale::c());
        QVERIFY(openTypeScreen(*program, "Q8VZ"));
        ui::TypeScreen& screen = program->typeScreen("Q8VZ");
        QVERIFY(QTest::qWaitForWindowActive(screen.window(), 30000));
        auto* combo = child<QComboBox>(screen, ui::controlName::typeBox);
        QVERIFY(combo);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), combo->lineEdit(), 30000);
        QCoreApplication::processEvents();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Q8VZ106011"));
        // What the screen's handlers hang on, watched from outside it.
        QStringList emitted;
        // Connected with the application as context, not the screen, so these connections last as
        // long as the box itself and report whatever it emits while the screen is being destroyed.
        QObject::connect(combo, &QComboBox::activated, qApp, [&] { emitted << "activated"; });
        QObject::connect(combo, &QComboBox::currentIndexChanged, qApp,
                         [&] { emitted << "currentIndexChanged"; });
        QObject::connect(combo, &QComboBox::editTextChanged, qApp, [&] { emitted << "editTextChanged"; });
        // Destroys the screens while the box still has the focus and an unconfirmed code.
        program.reset();
        QCOMPARE(emitted, QStringList());
        // Windows may be left for deferred deletion, which needs this step before the count can be
        // 0.
        flushDeletes();
        QCOMPARE(liveWindowCount(), 0);
    }

    void typedCodeCountsAsChosen() {
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VX"));
        // The text is put into the box without picking an entry from the list, and OK has to look
        // it up as if it had been picked.
        replaceComboText(child<QComboBox>(program.typeScreen("Q8VX"), ui::controlName::typeBox), "Q8VX104011");
        QVERIFY(clickOk(program.typeScreen("Q8VX")));
        QVERIFY(program.inputForm.isLoaded());
        // Body length, tip length and group all follow from the typed text, the same three fields
        // a choice from the list fills.
        QCOMPARE(program.inputForm.bodyLength, 10.0);
        QCOMPARE(program.inputForm.tipLength, 29.3);
        QCOMPARE(program.inputForm.userSltType, QStringLiteral("VX1"));
    }

};

QTEST_MAIN(FlowTest)
#include "flow_test.moc"
