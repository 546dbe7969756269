// The screens take their decimal mark from the user's regional settings; this
// test runs with a German setting in its environment.

#include "screen_driver.h"

#include <QTest>

using namespace test;

class SystemLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void depthUsesTheSystemDecimalComma() {
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        ui::Program program;
        openInputScreen(program, "Q8VZ106011");
        enterTemperatures(program, "20", "250", "60");
        clickOk(program.inputForm);
        QCOMPARE(shownDepth(program), QStringLiteral("60,172421"));
    }
};

QTEST_MAIN(SystemLocaleTest)
#include "system_locale_test.moc"
