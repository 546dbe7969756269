// A thousand whole passes in one process, with the warnings on the way: every
// pass shows the right depth, and afterwards nothing is left but the opening
// screen. Under the sanitizer build LeakSanitizer checks for leaks at exit.

#include "screen_driver.h"

#include <QApplication>
#include <QTest>

using namespace test;

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(liveTopLevels(), QStringList()); }

    void thousandPassesLeaveOnlyTheOpeningScreen() {
        ui::Program program(QLocale::c());
        program.start();
        flushDeletes();
        const qsizetype widgetsAtStart = QApplication::allWidgets().size();

        for (int pass = 0; pass < 1000; ++pass) {
            const QString depth = walkPass(program, pass).value_or("<no depth>");
            const QString expected = pass % 2 ? "80.228549" : "60.172421";
            QVERIFY2(depth == expected,
                     qPrintable(QString("pass %1 showed %2").arg(pass).arg(depth)));
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(liveWindowCount(), 1);
        QVERIFY(program.calculateToolInfo.isLoaded());
        QCOMPARE(QApplication::allWidgets().size(), widgetsAtStart);
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
