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

        const auto passes = variedPasses();
        for (std::size_t number = 0; number < 1000; ++number) {
            const Pass& pass = passes[number % passes.size()];
            const QString depth = walkPass(program, pass).value_or("<no depth>");
            QVERIFY2(depth == QLatin1String(pass.depth),
                     qPrintable(
                         QString("pass %1 (%2) showed %3").arg(number).arg(describe(pass), depth)));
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
