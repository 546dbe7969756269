// The screens take their decimal mark from the user's regional settings; this
// test runs with a German setting in its environment (on Windows, in the
// user's regional settings).

#include "screen_driver.h"

#include <QTest>

using namespace test;

class SystemLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(liveTopLevels(), QStringList()); }

    void depthUsesTheSystemDecimalComma() {
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        ui::Program program;
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(enterTemperatures(program, "20", "250", "60"));
        QVERIFY(clickOk(program.inputForm));
        QCOMPARE(shownDepth(program).value_or("<no depth>"), QStringLiteral("60,172421"));
    }
};

QTEST_MAIN(SystemLocaleTest)
#include "system_locale_test.moc"
