// Every class of bad text, typed into each temperature box under either
// decimal setting, gets its message and leaves the input screen as it was.

#include "expected_texts.h"
#include "screen_driver.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace test;
namespace text = test::text;

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    // Every window a test opened went with its screens.
    void cleanup() { QCOMPARE(liveTopLevels(), QStringList()); }

    void badTextIsRefusedWithItsMessage_data() {
        // clang-format off
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        const char* boxes[] = {"ROOM", "NOZZLE", "MOLD"};
        const QString longText = QStringLiteral("25") + QString(9998, QLatin1Char('C'));
        for (const QString locale : {"C", "de_DE"}) {
            const bool comma = locale == "de_DE";
            for (int box = 0; box < 3; ++box) {
                const QString notANumber = QString::fromStdString(
                    text::notANumber(static_cast<text::Field>(box), comma ? "," : "."));
                const QString belowZero = text::belowAbsoluteZero[box];
                const QString noDepth = text::noValidDepth;
                const struct {
                    const char* name;
                    QString text;
                    QString message;
                } rows[] = {
                    {"blanks only", "   ", notANumber},
                    {"letters", "abc", notANumber},
                    {"trailing unit", "250C", notANumber},
                    {"other decimal mark", comma ? "20.5" : "20,5", notANumber},
                    {"thousands separator", comma ? "1.250" : "1,250", notANumber},
                    {"exponent", "2e2", notANumber},
                    {"inf", "inf", notANumber},
                    {"nan", "nan", notANumber},
                    {"400 digits", QString(400, QLatin1Char('9')), noDepth},
                    {"below absolute zero", comma ? "-273,16" : "-273.16", belowZero},
                    {"10000 characters", longText, notANumber},
                    {"full-width digits", QStringLiteral("\uFF12\uFF10"), notANumber},
                };
                for (const auto& row : rows) {
                    QTest::addRow("%s %s %s", qPrintable(locale), boxes[box], row.name) << locale << box << row.text << row.message;
                }
            }
        }
        // clang-format on
    }
    void badTextIsRefusedWithItsMessage() {
        QFETCH(QString, locale);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ui::Program program{QLocale(locale)};
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QStringList typed{"20", "250", "60"};
        typed[box] = text;
        QVERIFY(enterTemperatures(program, typed[0], typed[1], typed[2]));

        const Warning warning = answerWarning([&] { QVERIFY(clickOk(program.inputForm)); });
        QVERIFY(warning.shown);
        QCOMPARE(warning.text, message);
        QVERIFY(program.inputForm.isLoaded());
        QVERIFY(!program.resultForm.isLoaded());
        const char* names[] = {"Text1", "Text2", "Text3"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(child<QLineEdit>(program.inputForm, names[i])->text(), typed[i]);
        QCOMPARE(program.inputForm.sltType, QStringLiteral("Q8VZ"));
        QCOMPARE(program.inputForm.bodyLength, 30.0);
    }

    // A text cut at the limit could read as another number, so an edit that
    // would pass the limit is refused whole and the box keeps its text.
    void pasteBeyondTheLimitIsRefusedWhole_data() {
        // clang-format off
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("length");
        for (const char* box : {"Text1", "Text2", "Text3"}) {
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
        QSignalSpy refused(edit, &QLineEdit::inputRejected);
        // "20" and blanks up to the limit would still read as 20 if cut there.
        const QString text = QString(length - 1, QLatin1Char(' ')) + QLatin1Char('x');
        QVERIFY(pasteInto(program.inputForm, qPrintable(box), text));
        QCOMPARE(edit->text(), QStringLiteral("20"));
        QVERIFY(refused.count() > 0);
    }

    void pasteAtTheLimitIsKeptWholeAndComputed() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QStringList padded;
        for (const QString value : {"20", "250", "60"})
            padded << value + QString(ui::textBoxLengthLimit - value.size(), QLatin1Char(' '));
        QVERIFY(enterTemperatures(program, padded[0], padded[1], padded[2]));
        for (const char* box : {"Text1", "Text2", "Text3"})
            QCOMPARE(child<QLineEdit>(program.inputForm, box)->text().size(),
                     ui::textBoxLengthLimit);
        QVERIFY(clickOk(program.inputForm));
        QCOMPARE(shownDepth(program).value_or("<no depth>"), QStringLiteral("60.172421"));
    }

    void dropBeyondTheLimitIsRefusedWhole() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(typeInto(program.inputForm, "Text2", "250"));
        auto* edit = child<QLineEdit>(program.inputForm, "Text2");
        QSignalSpy refused(edit, &QLineEdit::inputRejected);
        QMimeData data;
        data.setText(QString(ui::textBoxLengthLimit, QLatin1Char(' ')) + QLatin1Char('x'));
        const QPoint at = edit->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &drop);
        QCOMPARE(edit->text(), QStringLiteral("250"));
        QCOMPARE(refused.count(), 1);
    }

    void typingIntoAFullBoxIsRefused() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        const QString full = QStringLiteral("20") + QString(ui::textBoxLengthLimit - 2, ' ');
        QVERIFY(pasteInto(program.inputForm, "Text1", full));
        auto* edit = child<QLineEdit>(program.inputForm, "Text1");
        QSignalSpy refused(edit, &QLineEdit::inputRejected);
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->text(), full);
        QCOMPARE(refused.count(), 1);
    }
};

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
