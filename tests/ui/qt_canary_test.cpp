// Qt's own account of a line edit still has the faults the program's copy of
// it (ui/accessibility.cpp) mends. Each test fails on the first Qt that has
// mended its fault: that Qt's version then goes into the fault's guard there,
// and on that Qt the program leaves the question to Qt again.

#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

constexpr const char* childVariable = "BOREDEPTH_CANARY_CHILD";

QAccessibleTextInterface* qtsOwnTextOf(QLineEdit& edit) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    return accessible ? accessible->textInterface() : nullptr;
}

// In the child: asks Qt's own interface for the word at the end of "60",
// which on a Qt with the fault never returns.
int askForTheWordAtTheEnd() {
    QLineEdit edit(QStringLiteral("60"));
    QAccessibleTextInterface* text = qtsOwnTextOf(edit);
    if (!text)
        return 2;
    std::fputs("asking\n", stdout);
    std::fflush(stdout);
    int start = 0;
    int end = 0;
    text->textAtOffset(2, QAccessible::WordBoundary, &start, &end);
    std::fputs("answered\n", stdout);
    return 0;
}

} // namespace

class QtCanaryTest : public QObject {
    Q_OBJECT

private slots:
    void qtsWordAtTheEndStillNeverReturns() {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), QStringLiteral("word-at-end"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY2(child.waitForStarted(30000), qPrintable(child.errorString()));
        // Up to the question, however long a loaded machine takes to start it.
        QByteArray said;
        const auto askedOrEnded = [&] {
            said += child.readAllStandardOutput();
            return said.contains("asking") || child.state() == QProcess::NotRunning;
        };
        QTRY_VERIFY_WITH_TIMEOUT(askedOrEnded(), 60000);
        said += child.readAllStandardOutput();
        QVERIFY2(said.contains("asking"),
                 qPrintable(QStringLiteral("the child ended before asking, with %1: %2")
                                .arg(child.exitCode())
                                .arg(QString::fromLocal8Bit(child.readAllStandardError()))));
        // An answer comes at once where there is one; this waits five seconds.
        const bool answered =
            child.state() == QProcess::NotRunning || child.waitForFinished(5000);
        if (!answered) {
            child.kill();
            child.waitForFinished(30000);
        }
        QVERIFY2(!answered, "Qt " QT_VERSION_STR " answers the word at the end of a line edit's "
                            "text: BOREDEPTH_QT_MENDS_WORD_AT_END in ui/accessibility.cpp can be "
                            "this version");
    }

    void qtsAttributeRunStillEndsBeforeItsCharacter() {
        QLineEdit edit(QStringLiteral("60"));
        QAccessibleTextInterface* text = qtsOwnTextOf(edit);
        QVERIFY(text);
        int start = -9;
        int end = -9;
        text->attributes(1, &start, &end);
        QVERIFY2(start == 1 && end == 1,
                 "Qt " QT_VERSION_STR " gives a line edit's character a run that holds it: "
                 "BOREDEPTH_QT_MENDS_ATTRIBUTE_RUN in ui/accessibility.cpp can be this version");
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (qEnvironmentVariable(childVariable) == QStringLiteral("word-at-end"))
        return askForTheWordAtTheEnd();
    QtCanaryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_canary_test.moc"
