// The Qt the program is built with still has each fault the program mends
// (ui/qt_mends/qt_mends.h lists them). Each test fails on the first Qt that
// has mended its fault: that Qt's version then goes into the mend's constant
// there, and on that Qt the program leaves the matter to Qt again.

#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <memory>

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
                            "text: wordAtEndMendedIn in ui/qt_mends/qt_mends.h can be this version");
    }

    // ui/text_box.cpp finds Paste by the name edit-paste alone once Qt gives
    // it: any other name would not do.
    void qtsLineEditMenuStillNamesNoEntry() {
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList named;
        for (const QAction* action : menu->actions()) {
            if (!action->objectName().isEmpty())
                named << action->objectName();
        }
        QVERIFY2(!named.contains(QStringLiteral("edit-paste")),
                 qPrintable(QStringLiteral("Qt " QT_VERSION_STR " names the line edit's Paste "
                                           "entry edit-paste (%1): pasteEntryNamedIn in "
                                           "ui/qt_mends/qt_mends.h can be this version")
                                .arg(named.join(QStringLiteral(", ")))));
    }

    // A key the line edit leaves (Return), pressed while the line edit has
    // the focus itself, as the type box's field has it in a shown box: it
    // goes on to the box, which hands it back to the line edit.
    void qtsComboBoxStillHandsItsFieldTheKeysItLeaves() {
        QComboBox box;
        auto* field = new CountingLineEdit;
        box.setLineEdit(field);
        field->setFocusProxy(nullptr);
        box.setFocusProxy(field);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box, 30000));
        field->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), field, 30000);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY2(field->presses == 2,
                 qPrintable(QStringLiteral("Qt " QT_VERSION_STR " hands a focused line edit the "
                                           "key once more (%1 presses, not 2): "
                                           "comboBoxKeysMendedIn in ui/qt_mends/qt_mends.h can be "
                                           "this version")
                                .arg(field->presses)));
    }

private:
    // The box hands it keys by calling its event handler, past any filter.
    struct CountingLineEdit : QLineEdit {
        int presses = 0;
        void keyPressEvent(QKeyEvent* event) override {
            ++presses;
            QLineEdit::keyPressEvent(event);
        }
    };
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (qEnvironmentVariable(childVariable) == QStringLiteral("word-at-end"))
        return askForTheWordAtTheEnd();
    QtCanaryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_canary_test.moc"
