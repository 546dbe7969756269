// Every class of bad text, typed into each temperature box under either
// decimal setting, gets its message and leaves the input screen as it was.

#include "bad_texts.h"
#include "ui/screen_layout.h"
#include "expected_texts.h"
#include "screen_driver.h"
#include "ui/text_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

#include <algorithm>

using namespace test;
namespace text = test::text;

namespace {

// Sees every text Qt asks the box's own validator about.
class WatchedValidator : public QValidator {
public:
    // The wrapped validator is borrowed and has to outlive this one. Only the wrapper itself is
    // owned, by the parent passed on to QValidator.
    WatchedValidator(const QValidator* inner, QObject* parent)
        : QValidator(parent)
        , m_inner(inner) {}
    // The length is noted before the inner validator runs, since that one gets the text by
    // reference and may change it. Its verdict is returned untouched, so the box accepts and
    // refuses as it did without the wrapper.
    State validate(QString& text, int& position) const override {
        m_longest = std::max(m_longest, text.size());
        return m_inner->validate(text, position);
    }
    // Stays 0 when the validator was never asked, which also passes a check against an upper
    // limit.
    qsizetype longest() const { return m_longest; }

private:
    const QValidator* m_inner;
    // Mutable because QValidator declares validate() const, yet the count has to grow inside it.
    mutable qsizetype m_longest = 0;
};

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row,
// with cleanup() after each row. Tests that need a screen build their own ui::Program as a local,
// so it is gone before cleanup() looks for windows left open.
class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    // Every window a test opened went with its screens.
    void cleanup() { QCOMPARE(liveTopLevels(), QStringList()); }

    // Crosses two locales, the bad texts and three boxes, so a new entry in badTexts() adds six
    // rows by itself.
    void badTextIsRefusedWithItsMessage_data() {
        // clang-format off
        QTest::addColumn<QString>("locale");
        // One index serves several lists: the row names here, the text::Field cast, and in the
        // test the typed values and the control names. All must keep the order room, nozzle,
        // mould.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        const char* boxes[] = {"ROOM", "NOZZLE", "MOLD"};
        for (const QString locale : {"C", "de_DE"}) {
            const bool comma = locale == "de_DE";
            for (const test::BadText& bad : test::badTexts()) {
                for (int box = 0; box < 3; ++box) {
                    // The message depends on the box and on the decimal sign as well as on the
                    // text, so it is built per row with the same sign that picks bad.comma or
                    // bad.point below.
                    const QString message = QString::fromStdString(test::messageFor(
                        bad, static_cast<text::Field>(box), comma ? "," : "."));
                    QTest::addRow("%s %s %s", qPrintable(locale), boxes[box], bad.name)
                        << locale << box << QString::fromStdString(comma ? bad.comma : bad.point)
                        << message;
                }
            }
        }
        // clang-format on
    }
    // Puts the bad text in one box and good values in the other two, so the warning can only come
    // from the box under test.
    void badTextIsRefusedWithItsMessage() {
        QFETCH(QString, locale);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The braces matter: with round brackets this line would declare a function named program
        // that takes a QLocale.
        ui::Program program{QLocale(locale)};
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        // Together these give a valid depth, as the tests that expect 60.172421 show. With box 1,
        // for example, the list becomes 20, the bad text, 60.
        QStringList typed{"20", "250", "60"};
        typed[box] = text;
        QVERIFY(enterTemperatures(program, typed[0], typed[1], typed[2]));

        // A QVERIFY that fails in the lambda returns from the lambda alone. The test goes on to
        // the checks below, though it is already marked as failed.
        const Warning warning = answerWarning([&] { QVERIFY(clickOk(program.inputForm)); });
        QVERIFY(warning.shown);
        QCOMPARE(warning.text, message);
        QVERIFY(program.inputForm.isLoaded());
        QVERIFY(!program.resultForm.isLoaded());
        const char* names[] = {ui::controlName::roomTemperature, ui::controlName::nozzleTemperature, ui::controlName::mouldTemperature};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(child<QLineEdit>(program.inputForm, names[i])->text(), typed[i]);
        // The user mends the temperature at once, typing over it: a number
        // too large to compute with is in one box too.
        QWidget* focus = program.inputForm.window()->focusWidget();
        // The name is read through this pointer next, so a window without a focus widget must stop
        // the test here.
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), QLatin1String(names[box]));
        auto* edit = qobject_cast<QLineEdit*>(focus);
        QVERIFY(activateAgain(program.inputForm));
        // Polled, because the box selects its text only after it has been told of its focus. A box
        // left empty passes at once, as both texts are empty.
        QTRY_COMPARE_WITH_TIMEOUT(edit->selectedText(), edit->text(), 30000);
        // What the type screen handed over for Q8VZ106011 must survive the refusal, or the mended
        // temperature would be computed with other lengths.
        QCOMPARE(program.inputForm.sltType, QStringLiteral("Q8VZ"));
        QCOMPARE(program.inputForm.bodyLength, 30.0);
    }

    // A text cut at the limit could read as another number, so an edit that
    // would pass the limit is refused whole and the box keeps its text.
    void pasteBeyondTheLimitIsRefusedWhole_data() {
        // clang-format off
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("length");
        for (const char* box : {ui::controlName::roomTemperature, ui::controlName::nozzleTemperature, ui::controlName::mouldTemperature}) {
            // The sum is worked out before it is streamed, as + binds tighter than <<, so the
            // column gets the limit plus one.
            QTest::addRow("%s one past the limit", box) << box << ui::textBoxLengthLimit + 1;
            QTest::addRow("%s ten megabytes", box) << box << 10 * 1024 * 1024;
        }
        // clang-format on
    }
    void pasteBeyondTheLimitIsRefusedWhole() {
        QFETCH(QString, box);
        QFETCH(int, length);
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(typeInto(program.inputForm, qPrintable(box), "20"));
        auto* edit = child<QLineEdit>(program.inputForm, qPrintable(box));
        // Created after "20" was typed, so it counts only what the paste causes.
        QSignalSpy refused(edit, &QLineEdit::inputRejected);
        // "20" and blanks up to the limit would still read as 20 if cut there.
        const QString text = QString(length - 1, QLatin1Char(' ')) + QLatin1Char('x');
        QVERIFY(pasteInto(program.inputForm, qPrintable(box), text));
        QCOMPARE(edit->text(), QStringLiteral("20"));
        QCOMPARE(refused.count(), 1);
    }

    // The limit counts what the box will hold: the selected text a paste
    // replaces goes, the pasted text comes.
    void pasteReplacingASelectionIsMeasuredAfterTheReplacement_data() {
        // The box starts full, so it would hold limit - selected + pasted characters after the
        // paste. That sum alone decides whether the paste is kept.
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<bool>("kept");
        const int limit = ui::textBoxLengthLimit;
        QTest::newRow("replaces all, at the limit") << limit << limit << true;
        // Half goes and half comes, so the box ends exactly at the limit, also when the limit is
        // odd and the division rounds down. The next row adds one character and must be refused.
        QTest::newRow("replaces half, up to the limit") << limit / 2 << limit / 2 << true;
        QTest::newRow("replaces half, one past the limit") << limit / 2 << limit / 2 + 1 << false;
    }
    void pasteReplacingASelectionIsMeasuredAfterTheReplacement() {
        QFETCH(int, selected);
        QFETCH(int, pasted);
        QFETCH(bool, kept);
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        auto* edit = child<QLineEdit>(program.inputForm, ui::controlName::nozzleTemperature);
        const QString full = QStringLiteral("250") + QString(ui::textBoxLengthLimit - 3, QLatin1Char(' '));
        edit->setText(full);
        // Makes sure setText() stored the whole text. A shorter one would leave room, and the rows
        // would no longer measure the limit.
        QCOMPARE(edit->text().size(), ui::textBoxLengthLimit);
        // Selects the tail of the text: from position 0 when all of it is replaced, else from the
        // middle, which leaves "250" at the front.
        edit->setSelection(ui::textBoxLengthLimit - selected, selected);
        QSignalSpy refused(edit, &QLineEdit::inputRejected);
        const QString text(pasted, QLatin1Char(' '));
        QVERIFY(pasteInto(program.inputForm, ui::controlName::nozzleTemperature, text));
        if (kept) {
            QCOMPARE(edit->text(), full.left(ui::textBoxLengthLimit - selected) + text);
            // Blanks replacing blanks leave the same text as before, so here it is this count that
            // tells an accepted paste from a refused one.
            QCOMPARE(refused.count(), 0);
        } else {
            QCOMPARE(edit->text(), full);
            QCOMPARE(refused.count(), 1);
        }
    }

    // A spreadsheet cell copies with a line end; the box shows it as a blank,
    // and it is read as one.
    void pastedLineEndIsABlank_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("computed");
        QTest::newRow("line feed") << "250\n" << true;
        QTest::newRow("carriage return and line feed") << "250\r\n" << true;
        QTest::newRow("carriage return") << "250\r" << true;
        // Read as a blank, the line feed turns this into "2 50". Dropping it instead would give a
        // valid 250 and hide the mistake.
        QTest::newRow("line end inside the number") << "2\n50" << false;
    }
    void pastedLineEndIsABlank() {
        QFETCH(QString, pasted);
        QFETCH(bool, computed);
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(typeInto(program.inputForm, ui::controlName::roomTemperature, "20"));
        QVERIFY(pasteInto(program.inputForm, ui::controlName::nozzleTemperature, pasted));
        QVERIFY(typeInto(program.inputForm, ui::controlName::mouldTemperature, "60"));
        if (computed) {
            QVERIFY(clickOk(program.inputForm));
            // The same depth as for a plain 250, so the trailing blank has not changed the number.
            // The fallback text makes a missing depth fail readably instead of reading an empty
            // optional.
            QCOMPARE(shownDepth(program).value_or("<no depth>"), QStringLiteral("60.172421"));
        } else {
            QVERIFY(expectWarning(QString::fromStdString(text::notANumber(text::Nozzle)),
                                  [&] { return clickOk(program.inputForm); }));
        }
    }

    // The accepting side of the limit: values padded with blanks to exactly the limit, such as
    // "250" with limit - 3 blanks, must neither be cut nor change the depth.
    void pasteAtTheLimitIsKeptWholeAndComputed() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QStringList padded;
        for (const QString value : {"20", "250", "60"})
            padded << value + QString(ui::textBoxLengthLimit - value.size(), QLatin1Char(' '));
        QVERIFY(enterTemperatures(program, padded[0], padded[1], padded[2]));
        for (const char* box : {ui::controlName::roomTemperature, ui::controlName::nozzleTemperature, ui::controlName::mouldTemperature})
            QCOMPARE(child<QLineEdit>(program.inputForm, box)->text().size(),
                     ui::textBoxLengthLimit);
        QVERIFY(clickOk(program.inputForm));
        QCOMPARE(shownDepth(program).value_or("<no depth>"), QStringLiteral("60.172421"));
    }

    // Each way a text reaches the box is stopped before Qt inserts it: Qt
    // would otherwise keep ten megabytes for undo and lay them out before the
    // validator refused them. The box's validator never sees them.
    void everyPasteBeyondTheLimitIsRefusedBeforeQtInsertsIt_data() {
        QTest::addColumn<QString>("path");
        for (const char* path : {"Ctrl+V", "context menu", "drop", "middle button"})
            QTest::newRow(path) << path;
    }
    // The branches differ only in how the text is delivered. All of them then meet the same
    // checks: the old text kept, a refusal signalled, and no oversized text seen by the validator.
    void everyPasteBeyondTheLimitIsRefusedBeforeQtInsertsIt() {
        QFETCH(QString, path);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Without a separate selection clipboard the middle button has nothing to paste, and the
        // row would prove nothing.
        if (path == "middle button" && !clipboard->supportsSelection())
            QSKIP("this platform has no selection for the middle button to paste");
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(typeInto(program.inputForm, ui::controlName::nozzleTemperature, "250"));
        auto* edit = child<QLineEdit>(program.inputForm, ui::controlName::nozzleTemperature);
        // Wraps the box's own validator rather than replacing its rules. setValidator() does not
        // delete the earlier one, so the inner pointer stays good, and the box as parent frees the
        // wrapper.
        auto* watched = new WatchedValidator(edit->validator(), edit);
        edit->setValidator(watched);
        QSignalSpy refused(edit, &QLineEdit::inputRejected);
        const QString text = QString(10 * 1024 * 1024, QLatin1Char(' ')) + QLatin1Char('x');

        if (path == "Ctrl+V") {
            clipboard->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (path == "context menu") {
            clipboard->setText(text);
            QMenu* menu = openContextMenu(edit);
            QVERIFY2(menu, "the box has no context menu");
            // The entry a user chooses, as the menu shows it.
            QAction* paste = menuEntry(menu, QStringLiteral("&Paste"));
            QVERIFY2(paste, "the context menu has no Paste entry");
            QVERIFY(paste->isEnabled());
            // The menu itself still hears its entry chosen.
            QSignalSpy chosen(menu, &QMenu::triggered);
            // trigger() emits before it returns, so the count can be checked on the next line
            // without waiting.
            paste->trigger();
            QCOMPARE(chosen.count(), 1);
            menu->close();
        } else if (path == "drop") {
            // The drag and drop events keep only a pointer to this data, so it has to live until
            // both have been sent.
            QMimeData data;
            data.setText(text);
            const QPoint at = edit->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &drop);
        } else {
            // Goes to the selection clipboard, which the middle button pastes from, and not to the
            // one used by Ctrl+V.
            clipboard->setText(text, QClipboard::Selection);
            QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, edit->rect().center());
        }
        QCOMPARE(edit->text(), QStringLiteral("250"));
        // Refused, with a beep. Once in some 30 runs on X a drop was refused
        // twice; what matters here is that it was refused before Qt took it.
        QVERIFY(refused.count() > 0);
        // A bound rather than zero, because the validator may be asked about short texts. The
        // pasted text, at 10485761 characters, would show up here if Qt had inserted it first.
        QVERIFY2(
            watched->longest() <= ui::textBoxLengthLimit,
            qPrintable(QStringLiteral("the validator saw %1 characters").arg(watched->longest())));
        flushDeletes();
    }

    void thePasteEntryIsFoundByItsNameElseByItsText_data() {
        QTest::addColumn<QStringList>("entries"); // "name|text", in the menu's order
        QTest::addColumn<int>("found");           // its index, or -1
        // The text "Insert" does not say paste, so only the name can find this entry.
        QTest::newRow("named, as a later Qt names it")
            << QStringList{"edit-copy|&Copy", "edit-paste|Insert"} << 1;
        // Both texts match, but the unnamed entry comes first. The whole menu must therefore be
        // searched by name before any text is considered.
        QTest::newRow("the name before the text")
            << QStringList{"|&Paste\tCtrl+V", "edit-paste|&Paste\tCtrl+V"} << 1;
        QTest::newRow("by its text, as Qt 6.4 gives it")
            << QStringList{"|&Copy\tCtrl+C", "|&Paste\tCtrl+V", "|Delete"} << 1;
        // "Paste later" begins with the right word and must still not match: the text is compared
        // whole, apart from the & mark and the shortcut after the tab.
        QTest::newRow("none") << QStringList{"|&Copy\tCtrl+C", "|Paste later"} << -1;
    }
    void thePasteEntryIsFoundByItsNameElseByItsText() {
        QFETCH(QStringList, entries);
        QFETCH(int, found);
        QMenu menu;
        QList<QAction*> actions;
        for (const QString& entry : entries) {
            // Splits at the bar: "|&Copy\tCtrl+C" gives an empty name and the text
            // "&Copy\tCtrl+C".
            QAction* action = menu.addAction(entry.section(QLatin1Char('|'), 1));
            action->setObjectName(entry.section(QLatin1Char('|'), 0, 0));
            actions << action;
        }
        // The index is tested before at() is called, since at(-1) would be out of range. A menu
        // without the entry has to give a null pointer.
        QCOMPARE(ui::TextBox::pasteEntryOf(menu), found < 0 ? nullptr : actions.at(found));
    }

    // Fills the box to exactly the limit by a paste, which is accepted, so the single key typed
    // afterwards is the first character too many.
    void typingIntoAFullBoxIsRefused() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        const QString full = QStringLiteral("20") + QString(ui::textBoxLengthLimit - 2, ' ');
        QVERIFY(pasteInto(program.inputForm, ui::controlName::roomTemperature, full));
        auto* edit = child<QLineEdit>(program.inputForm, ui::controlName::roomTemperature);
        // Starts counting after the paste, so the one refusal expected below belongs to the typed
        // key.
        QSignalSpy refused(edit, &QLineEdit::inputRejected);
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->text(), full);
        QCOMPARE(refused.count(), 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file has to be included
// after the class, because a Q_OBJECT class defined in a .cpp file has its meta-object code there.
QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
