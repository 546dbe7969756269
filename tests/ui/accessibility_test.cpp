// What a screen reader is told: every control's spoken name, label and
// description; each screen's description, the depth's sentence and the type
// a revisited type box stands for; each window presented as a window, and
// announced once when Qt joins the accessibility bus after it came up; a
// box's focus told before its text is selected; and a text field's text as a
// screen reader reads it: the item at, before and after every offset, one
// attribute run, and where each character is drawn, scrolled or not.

#include "screen_driver.h"
#include "ui/screen_layout.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace test;

namespace {

struct Heard {
    QAccessible::Event type;
    QObject* object;
    bool becameActive;
};

// Qt takes a plain function as the handler of every accessibility event.
std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

void record(QAccessibleEvent* event) {
    bool becameActive = false;
    if (event->type() == QAccessible::StateChanged)
        becameActive = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active;
    heard().push_back({event->type(), event->object(), becameActive});
}

// How often an event of this type about object was heard, and where the
// first of them stands (the count of events heard when there is none).
long timesHeard(QAccessible::Event type, const QObject* object) {
    return long(std::count_if(heard().begin(), heard().end(), [=](const Heard& e) {
        return e.type == type && e.object == object;
    }));
}
std::size_t firstHeard(QAccessible::Event type, const QObject* object) {
    const auto found = std::find_if(heard().begin(), heard().end(), [=](const Heard& e) {
        return e.type == type && e.object == object;
    });
    return std::size_t(found - heard().begin());
}

// As the platform's bridge does when a screen reader appears or goes: the
// switch QAccessible::isActive() reads, and the observers told.
[[nodiscard]] bool setAccessibilityActive(bool active) {
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    DRIVER_CHECK(platform);
    platform->setActive(active);
    return true;
}

// The announcements of a window: its change to active, each followed by the
// focus of its focused control.
int announcementsOf(const QWidget* window) {
    int count = 0;
    const auto& events = heard();
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        if (events[i].object == window && events[i].becameActive &&
            events[i + 1].type == QAccessible::Focus &&
            events[i + 1].object == window->focusWidget())
            ++count;
    }
    return count;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        QVERIFY(setAccessibilityActive(false));
        QAccessible::installUpdateHandler(nullptr);
        heard().clear();
        QCOMPARE(liveTopLevels(), QStringList());
    }

    // Orca lists a window under its frame role with the window's caption;
    // an anonymous pane would be skipped when the user asks where they are.
    void everyScreenWindowIsPresentedAsAWindow() {
        ui::Program program(QLocale::c());
        for (ui::Screen* screen : program.screens()) {
            screen->show();
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(screen->window());
            QVERIFY2(accessible, screen->name());
            QVERIFY2(accessible->role() == QAccessible::Window, screen->name());
            QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("calculation program"));
            screen->close();
        }
    }

    // A program started before the screen reader: its window was up and
    // active before anyone listened.
    void activeWindowIsAnnouncedOnceWhenAccessibilityBecomesActive() {
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        QWidget* window = program.calculateToolSel.window();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, 30000);
        QVERIFY(!QAccessible::isActive());
        QAccessible::installUpdateHandler(record);

        QVERIFY(setAccessibilityActive(true));
        QTRY_COMPARE(announcementsOf(window), 1);
        // Said once: nothing repeats it while accessibility stays on.
        QTest::qWait(200);
        QCOMPARE(announcementsOf(window), 1);
        QCOMPARE(announcementsOf(program.calculateToolInfo.window()), 0);
    }

    void nothingIsAnnouncedWhenAccessibilityGoesOff() {
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        QWidget* window = program.calculateToolSel.window();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, 30000);
        QVERIFY(setAccessibilityActive(true));
        QCoreApplication::processEvents();
        QAccessible::installUpdateHandler(record);

        QVERIFY(setAccessibilityActive(false));
        // Events are not delivered while off; on again, only the new
        // activation's announcement is heard.
        QCoreApplication::processEvents();
        QVERIFY(setAccessibilityActive(true));
        QTRY_COMPARE(announcementsOf(window), 1);
    }

    void spokenNames_data() {
        // clang-format off
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("labelledBy");
        QTest::addColumn<QString>("description");
        // The unit is said once, by the description: the name holds none,
        // the label beside the box is read where it stands.
        QTest::newRow("room") << "InputForm" << ui::controlName::roomTemperature << "Room temperature" << "ROOM TEP" << "in degrees Celsius";
        QTest::newRow("nozzle") << "InputForm" << ui::controlName::nozzleTemperature << "Nozzle temperature" << "NOZZLE TEP" << "in degrees Celsius";
        QTest::newRow("mould") << "InputForm" << ui::controlName::mouldTemperature << "Mould temperature" << "   MOLD TEP" << "in degrees Celsius";
        QTest::newRow("input OK") << "InputForm" << ui::controlName::ok << "OK" << "" << "";
        QTest::newRow("type box") << "Q8VX" << ui::controlName::typeBox << "Nozzle type" << "Nozzle Type\uFF1A" << "";
        QTest::newRow("first series") << "CalculateToolSel" << ui::controlName::q8vxOption << "Q8 VX series" << "" << "";
        // The depth of a screen opened without a pass: the button tells it.
        QTest::newRow("return") << "ResultForm" << ui::controlName::ok << "Return" << "" << "THE DEPTH OF THE BORE IN ROOM TEMPERATURE SHOULD BE 0 mm";
        QTest::newRow("label by its text") << "CalculateToolInfo" << "Label2" << "DRQ MORNVale" << "" << "";
        // clang-format on
    }
    void spokenNames() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, labelledBy);
        QFETCH(QString, description);
        ui::Program program(QLocale::c());
        ui::Screen& s = screenNamed(program, screen);
        s.show();
        auto* widget = s.window()->findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        if (!qobject_cast<QComboBox*>(widget)) // Linux bridges name a combo box by its label
            QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(widget->accessibleName().isEmpty() ? accessible->text(QAccessible::Name)
                                                    : widget->accessibleName(),
                 name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        QStringList labels;
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        QCOMPARE(labels, labelledBy.isEmpty() ? QStringList() : QStringList{labelledBy});
    }

    // Whatever can have the focus is named: a screen reader may say nothing
    // else of it, and the type box's field has the focus in the box's place.
    void everyFocusableControlIsNamed_data() {
        QTest::addColumn<QString>("screen");
        ui::Program program(QLocale::c());
        for (const ui::Screen* screen : program.screens())
            QTest::newRow(screen->name()) << QString::fromLatin1(screen->name());
    }
    void everyFocusableControlIsNamed() {
        QFETCH(QString, screen);
        ui::Program program(QLocale::c());
        ui::Screen& s = screenNamed(program, screen);
        s.show();
        QStringList unnamed;
        int focusable = 0;
        for (QWidget* widget : s.window()->findChildren<QWidget*>()) {
            if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(s.window()))
                continue;
            ++focusable;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            if (!accessible || accessible->text(QAccessible::Name).isEmpty())
                unnamed << QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                                       widget->metaObject()->className());
        }
        QVERIFY(focusable > 0);
        QCOMPARE(unnamed, QStringList());
    }

    void depthIsSpokenAsTheBoreDepth() {
        ui::Program program(QLocale::c());
        program.resultForm.theResult = 60.172421;
        program.resultForm.show();
        auto* depth = child<QLabel>(program.resultForm, ui::controlName::depth);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(depth);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("60.172421"));
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("Bore depth in mm"));
    }

    // A screen reader says what the window is when it comes up: its caption,
    // the same on every screen, and a description from the screen's own texts.
    // The result screen's is carried by its focused button, and told again
    // when the user asks where they are; the window then says none, or the
    // depth would be said twice as the screen comes up.
    void everyScreenSaysWhichItIs_data() {
        // clang-format off
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("carrier"); // none: the window
        QTest::addColumn<QString>("description");
        QTest::newRow("opening") << "CalculateToolInfo" << "" << "Thanks for choosing DRQ MORNVale www.drq-mornvale.example";
        QTest::newRow("series") << "CalculateToolSel" << "" << "Please choose the Nozzle Series";
        QTest::newRow("first series types") << "Q8VX" << "" << "Q8 VX Nozzle Type";
        QTest::newRow("second series types") << "Q8VZ" << "" << "Q8 VZ Nozzle Type";
        QTest::newRow("input") << "InputForm" << "" << "PLEASE INPUT";
        QTest::newRow("result") << "ResultForm" << ui::controlName::ok << "THE DEPTH OF THE BORE IN ROOM TEMPERATURE SHOULD BE 60.172421 mm";
        // clang-format on
    }
    void everyScreenSaysWhichItIs() {
        QFETCH(QString, screen);
        QFETCH(QString, carrier);
        QFETCH(QString, description);
        ui::Program program(QLocale::c());
        program.resultForm.theResult = 60.172421;
        ui::Screen& s = screenNamed(program, screen);
        s.show();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(s.window());
        QVERIFY(window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("calculation program"));
        if (carrier.isEmpty()) {
            QCOMPARE(window->text(QAccessible::Description), description);
            return;
        }
        QCOMPARE(window->text(QAccessible::Description), QString());
        auto* control = s.window()->findChild<QWidget*>(carrier);
        QVERIFY(control);
        QCOMPARE(s.window()->focusWidget(), control);
        QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description),
                 description);
    }

    void openResultScreenDescribesTheNewDepth() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, QStringLiteral("Q8VZ104011")));
        QVERIFY(computeDepth(program, "20", "250", "60"));
        const auto described = [&program] {
            return child<QPushButton>(program.resultForm, ui::controlName::ok)->accessibleDescription();
        };
        const QString first = described();
        // The result screen stays open while a second pass computes anew.
        QVERIFY(openInputScreen(program, QStringLiteral("Q8VX206014")));
        QVERIFY(program.resultForm.isLoaded());
        const auto depth = computeDepth(program, "20", "300", "60");
        QVERIFY(depth);
        const QString second = described();
        QVERIFY(first != second);
        QCOMPARE(second, "THE DEPTH OF THE BORE IN ROOM TEMPERATURE SHOULD BE " + *depth + " mm");
    }

    // On a revisit the untouched prompt stands for the type chosen before;
    // nothing on the screen shows which, so the type box says it.
    void typeBoxNamesTheRememberedType() {
        ui::Program program(QLocale::c());
        ui::TypeScreen& types = program.typeScreen("Q8VX");
        types.show();
        auto* combo = child<QComboBox>(types, ui::controlName::typeBox);
        QCOMPARE(combo->accessibleDescription(), QString());
        QVERIFY(chooseFromList(combo, QStringLiteral("Q8VX206014")));
        QVERIFY(clickOk(types));
        program.inputForm.close();

        types.show();
        combo = child<QComboBox>(types, ui::controlName::typeBox);
        QCOMPARE(combo->currentText(), QStringLiteral("--Please Select--"));
        QCOMPARE(combo->accessibleDescription(),
                 QStringLiteral("OK uses Q8VX206014, chosen before"));
        // Once the box shows something else, that is what OK uses.
        QVERIFY(chooseFromList(combo, QStringLiteral("Q8VX104011")));
        QCOMPARE(combo->accessibleDescription(), QString());
        types.close();
    }

    // What a screen reader asks of a box's text as the user moves through it:
    // the character, word or line at, before or after an offset. Qt's own
    // answers never return for a word or sentence at the end of the text,
    // and cut the run of text attributes short of the last character.
    void textBoxesAnswerForEveryOffset_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary"); // QAccessible::TextBoundaryType
        QTest::addColumn<int>("step");     // -1 before, 0 at, +1 after
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        using A = QAccessible;
        // clang-format off
        QTest::newRow("word at the start") << "60" << 0 << int(A::WordBoundary) << 0 << "60" << 0 << 2;
        QTest::newRow("word inside") << "60" << 1 << int(A::WordBoundary) << 0 << "60" << 0 << 2;
        QTest::newRow("word at the end") << "60" << 2 << int(A::WordBoundary) << 0 << "" << 2 << 2;
        QTest::newRow("word at the end, as -1") << "60" << -1 << int(A::WordBoundary) << 0 << "" << 2 << 2;
        QTest::newRow("word after the last") << "60" << 0 << int(A::WordBoundary) << 1 << "" << 2 << 2;
        QTest::newRow("word before the end") << "60" << 2 << int(A::WordBoundary) << -1 << "60" << 0 << 2;
        QTest::newRow("word before the first") << "60" << 0 << int(A::WordBoundary) << -1 << "" << 0 << 0;
        QTest::newRow("blank between words") << "20 5" << 2 << int(A::WordBoundary) << 0 << " " << 2 << 3;
        QTest::newRow("word after a word") << "20 5" << 0 << int(A::WordBoundary) << 1 << " " << 2 << 3;
        QTest::newRow("decimal number") << "20.5" << 1 << int(A::WordBoundary) << 0 << "20.5" << 0 << 4;
        QTest::newRow("sentence at the end") << "-300" << 4 << int(A::SentenceBoundary) << 0 << "" << 4 << 4;
        QTest::newRow("sentence inside") << "-300" << 1 << int(A::SentenceBoundary) << 0 << "-300" << 0 << 4;
        QTest::newRow("sentence after") << "-300" << 1 << int(A::SentenceBoundary) << 1 << "" << 4 << 4;
        QTest::newRow("character") << "-300" << 1 << int(A::CharBoundary) << 0 << "3" << 1 << 2;
        QTest::newRow("character at the end") << "-300" << 4 << int(A::CharBoundary) << 0 << "" << 4 << 4;
        QTest::newRow("character before the end") << "-300" << 4 << int(A::CharBoundary) << -1 << "0" << 3 << 4;
        QTest::newRow("line at the end") << "abc" << 3 << int(A::LineBoundary) << 0 << "abc" << 0 << 3;
        QTest::newRow("line after") << "abc" << 1 << int(A::LineBoundary) << 1 << "" << 3 << 3;
        QTest::newRow("past the end") << "abc" << 4 << int(A::WordBoundary) << 0 << "" << -1 << -1;
        QTest::newRow("empty box") << "" << 0 << int(A::WordBoundary) << 0 << "" << -1 << -1;
        // clang-format on
    }
    void textBoxesAnswerForEveryOffset() {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(int, step);
        QFETCH(QString, item);
        QFETCH(int, start);
        QFETCH(int, end);
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, QStringLiteral("Q8VZ104011")));
        auto* box = program.inputForm.window()->findChild<QLineEdit*>(ui::controlName::mouldTemperature);
        QVERIFY(box);
        box->setText(text);
        QAccessibleTextInterface* accessible =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(accessible);
        const auto type = QAccessible::TextBoundaryType(boundary);
        int from = -9;
        int to = -9;
        const QString found = step < 0   ? accessible->textBeforeOffset(offset, type, &from, &to)
                              : step > 0 ? accessible->textAfterOffset(offset, type, &from, &to)
                                         : accessible->textAtOffset(offset, type, &from, &to);
        QCOMPARE(found, item);
        QCOMPARE(from, start);
        QCOMPARE(to, end);
    }

    // An edit through the accessibility interface is held to what typing may
    // do: an insert takes an offset of the text only (beyond it Qt's string
    // would pad the text with blanks as far as any client asked), and no
    // edit makes the text longer than the box takes.
    void editsTakeOffsetsWithinTheTextOnly_data() {
        QTest::addColumn<QString>("edit"); // insert, delete or replace
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text"); // what is inserted or put in place
        QTest::addColumn<QString>("result");
        const QString five = QStringLiteral("5");
        const QString full(ui::textBoxLengthLimit - 2, QLatin1Char('5'));
        // clang-format off
        QTest::newRow("insert at the end") << "insert" << 2 << 2 << five << "605";
        QTest::newRow("insert at the start") << "insert" << 0 << 0 << five << "560";
        QTest::newRow("insert far beyond the end") << "insert" << 1000000 << 1000000 << five << "60";
        QTest::newRow("insert just beyond the end") << "insert" << 3 << 3 << five << "60";
        QTest::newRow("insert before the start") << "insert" << -5 << -5 << five << "60";
        QTest::newRow("delete the last") << "delete" << 1 << 2 << QString() << "6";
        QTest::newRow("replace the first") << "replace" << 0 << 1 << five << "50";
        // The box's limit holds as it does for typing and pasting.
        QTest::newRow("insert up to the limit") << "insert" << 2 << 2 << full << QString("60" + full);
        QTest::newRow("insert one past the limit") << "insert" << 2 << 2 << QString(full + five) << "60";
        QTest::newRow("replace one past the limit") << "replace" << 0 << 1 << QString(full + "55") << "60";
        // clang-format on
    }
    void editsTakeOffsetsWithinTheTextOnly() {
        QFETCH(QString, edit);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, text);
        QFETCH(QString, result);
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, QStringLiteral("Q8VZ104011")));
        auto* box = program.inputForm.window()->findChild<QLineEdit*>(ui::controlName::mouldTemperature);
        QVERIFY(box);
        box->setText(QStringLiteral("60"));
        QAccessibleEditableTextInterface* editable =
            QAccessible::queryAccessibleInterface(box)->editableTextInterface();
        QVERIFY(editable);
        if (edit == QLatin1String("insert"))
            editable->insertText(start, text);
        else if (edit == QLatin1String("delete"))
            editable->deleteText(start, end);
        else
            editable->replaceText(start, end, text);
        QCOMPARE(box->text(), result);
    }

    // A magnifier follows the character a screen reader reads by its place
    // on the screen: each lies in the box, after the one before it, and is
    // where the box itself would put the cursor before that character.
    void everyCharacterIsWhereTheBoxDrawsIt() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, QStringLiteral("Q8VZ104011")));
        auto* box = program.inputForm.window()->findChild<QLineEdit*>(ui::controlName::nozzleTemperature);
        QVERIFY(box);
        const QString text = QStringLiteral("-20.5");
        box->setText(text);
        QAccessibleTextInterface* accessible =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(accessible);
        const QRect inBox(box->mapToGlobal(QPoint(0, 0)), box->size());
        int previousRight = inBox.left();
        for (int offset = 0; offset < text.size(); ++offset) {
            const QRect rect = accessible->characterRect(offset);
            const QString at = QString::number(offset);
            QVERIFY2(!rect.isEmpty() && inBox.contains(rect), qPrintable(at));
            QVERIFY2(rect.left() >= previousRight, qPrintable(at));
            previousRight = rect.right();
            QCOMPARE(accessible->offsetAtPoint(rect.topLeft() + QPoint(1, 1)), offset);
            // The cursor's rectangle is centred on the cursor, to half a pixel.
            box->setCursorPosition(offset);
            const QPointF cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
            QVERIFY2(std::abs(box->mapToGlobal(cursor).x() - rect.left()) < 1, qPrintable(at));
        }
        QCOMPARE(accessible->characterRect(int(text.size())), QRect());
    }

    // A text longer than its box is scrolled to show the cursor; a magnifier
    // sent to a character must find it there. The only ink in the box is
    // the character's, drawn after the blanks that scrolled out of sight.
    void aCharacterOfAScrolledTextIsWhereTheBoxDrawsIt() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, QStringLiteral("Q8VZ104011")));
        auto* box = program.inputForm.window()->findChild<QLineEdit*>(ui::controlName::mouldTemperature);
        QVERIFY(box);
        QVERIFY(!box->hasFocus()); // no cursor drawn beside the character
        const QString text = QString(200, QLatin1Char(' ')) + QLatin1Char('8');
        box->setText(text);
        box->setCursorPosition(int(text.size()));
        const QImage drawn = box->grab().toImage();
        QAccessibleTextInterface* accessible =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(accessible);
        const QRect rect =
            accessible->characterRect(200).translated(-box->mapToGlobal(QPoint(0, 0)));
        QVERIFY2(box->rect().contains(rect), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(
                                                  rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));

        // Inside the frame, every pixel unlike the blank ones is ink.
        const qreal scale = drawn.devicePixelRatio();
        const QRect inside = box->rect().adjusted(3, 3, -3, -3);
        const QRgb blank = drawn.pixel(QPoint(inside.left() + 1, inside.center().y()) * scale);
        QRect ink;
        for (int y = int(inside.top() * scale); y < int((inside.bottom() + 1) * scale); ++y) {
            for (int x = int(inside.left() * scale); x < int((inside.right() + 1) * scale); ++x) {
                if (drawn.pixel(x, y) != blank)
                    ink |= QRect(int(x / scale), int(y / scale), 1, 1);
            }
        }
        QVERIFY(!ink.isEmpty());
        QVERIFY2(rect.adjusted(-1, -1, 1, 1).contains(ink),
                 qPrintable(QStringLiteral("ink at %1,%2 %3x%4").arg(ink.x()).arg(ink.y())
                                .arg(ink.width()).arg(ink.height())));
    }

    // One run of text attributes holds the whole text, whichever offset it is
    // asked for: a screen reader speaks a selected text by its runs.
    void aTextIsOneAttributeRun_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field"); // its name, or the box whose text it is
        QTest::addColumn<QString>("text");  // empty: the text the field shows
        QTest::newRow("temperature box") << "InputForm" << ui::controlName::roomTemperature << "abc";
        QTest::newRow("type box, its prompt") << "Q8VZ" << ui::controlName::typeBox << "";
    }
    void aTextIsOneAttributeRun() {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(QString, text);
        ui::Program program(QLocale::c());
        QLineEdit* box = nullptr;
        if (screen == "InputForm") {
            QVERIFY(openInputScreen(program, QStringLiteral("Q8VZ104011")));
            box = program.inputForm.window()->findChild<QLineEdit*>(field);
        } else {
            QVERIFY(openTypeScreen(program, screen));
            auto* combo = program.typeScreen(screen.toStdString()).window()->findChild<QComboBox*>(field);
            QVERIFY(combo);
            box = combo->lineEdit();
        }
        QVERIFY(box);
        if (!text.isEmpty())
            box->setText(text);
        const int count = int(box->text().size());
        QAccessibleTextInterface* accessible =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(accessible);
        for (int offset = 0; offset <= count; ++offset) {
            int from = -9;
            int to = -9;
            QCOMPARE(accessible->attributes(offset, &from, &to), QString());
            QCOMPARE(from, 0);
            QCOMPARE(to, count);
        }
        // Nor does the word at the end hang, in this field either.
        int from = -9;
        int to = -9;
        QCOMPARE(accessible->textAtOffset(count, QAccessible::WordBoundary, &from, &to), QString());
        QCOMPARE(from, count);
    }

    // Tabbed into, a box's text is selected after its focus is told, so that
    // a screen reader presents the box with its text selected, once.
    void aBoxTabbedIntoIsToldBeforeItsTextIsSelected() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, QStringLiteral("Q8VZ104011")));
        QWidget* window = program.inputForm.window();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, 30000);
        auto* room = window->findChild<QLineEdit*>(ui::controlName::roomTemperature);
        auto* nozzle = window->findChild<QLineEdit*>(ui::controlName::nozzleTemperature);
        QVERIFY(room && nozzle);
        QTest::keyClicks(room, QStringLiteral("20"));
        QVERIFY(setAccessibilityActive(true));
        QAccessible::installUpdateHandler(record);
        QTest::keyClick(room, Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), nozzle);
        nozzle->setText(QStringLiteral("250"));
        QTest::keyClick(nozzle, Qt::Key_Backtab);
        QCOMPARE(window->focusWidget(), room);
        QTRY_COMPARE(room->selectedText(), QStringLiteral("20"));
        QVERIFY(timesHeard(QAccessible::Focus, room) > 0);
        QCOMPARE(timesHeard(QAccessible::TextSelectionChanged, room), 1);
        QVERIFY2(firstHeard(QAccessible::Focus, room) <
                     firstHeard(QAccessible::TextSelectionChanged, room),
                 "the text was selected before the focus was told");
    }

    // The type box's field takes the focus itself: a screen reader is told
    // of the field, not of the box, and so has the selected text it is then
    // told of cached with the focus.
    void theTypeBoxFieldIsFocusedItself_data() {
        QTest::addColumn<bool>("secondVisit");
        QTest::addColumn<QString>("description");
        QTest::newRow("first visit") << false << QString();
        QTest::newRow("second visit")
            << true << QStringLiteral("OK uses Q8VZ106011, chosen before");
    }
    void theTypeBoxFieldIsFocusedItself() {
        QFETCH(bool, secondVisit);
        QFETCH(QString, description);
        ui::Program program(QLocale::c());
        if (secondVisit) {
            QVERIFY(openInputScreen(program, "Q8VZ106011"));
            QVERIFY(computeDepth(program, "20", "250", "60"));
            QVERIFY(clickOk(program.resultForm));
            QVERIFY(click(optionOf(program, "Q8VZ")));
            QVERIFY(clickOk(program.calculateToolSel));
        } else {
            QVERIFY(openTypeScreen(program, QStringLiteral("Q8VZ")));
        }
        QWidget* window = program.typeScreen("Q8VZ").window();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, 30000);
        auto* combo = window->findChild<QComboBox*>(ui::controlName::typeBox);
        auto* ok = window->findChild<QWidget*>(ui::controlName::ok);
        QVERIFY(combo && ok);
        QLineEdit* field = combo->lineEdit();
        QCOMPARE(window->focusWidget(), field);
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), ok);
        QVERIFY(setAccessibilityActive(true));
        QAccessible::installUpdateHandler(record);
        // The window is announced, with the focus in it, when a screen reader
        // comes; what follows is the key's alone.
        QTRY_COMPARE(announcementsOf(window), 1);
        heard().clear();
        QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window->focusWidget(), field);
        QTRY_COMPARE(field->selectedText(), QStringLiteral("--Please Select--"));
        QCOMPARE(timesHeard(QAccessible::Focus, field), 1);
        QCOMPARE(timesHeard(QAccessible::Focus, combo), 0);
        QCOMPARE(timesHeard(QAccessible::TextSelectionChanged, field), 1);
        QVERIFY2(firstHeard(QAccessible::Focus, field) <
                     firstHeard(QAccessible::TextSelectionChanged, field),
                 "the text was selected before the focus was told");
        // What the box says of the prompt's meaning, the field says in its place.
        QCOMPARE(combo->accessibleDescription(), description);
        QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description),
                 description);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
