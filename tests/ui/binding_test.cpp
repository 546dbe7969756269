// A screen whose layout lacks a control it binds, or has it as another kind,
// stops the program at load with the screen's and the control's name,
// instead of running on to a crash in some later handler.

#include "screen_driver.h"
#include "ui/screen_layout.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Loads the named screen from a copy of its layout in which one control is
// renamed or, with "retype", turned into another kind. Does not return when
// the screen checks its controls.
int loadAltered(const char* screenName, const char* controlName, const char* alteration) {
    // The C locale fixes how numbers are read and shown, so the child process behaves alike on
    // every machine. The program must outlive the screen made below, which is declared after it
    // and therefore goes first.
    ui::Program program(QLocale::c());
    const ui::ScreenLayout* layout =
        &test::screenNamed(program, QString::fromLatin1(screenName)).layout();
    // The changes go into a copy of the rows. A row that refers to the altered one by name keeps
    // the old name, which is how a label ends up with a buddy that is not there.
    std::vector<ui::ControlRow> rows(layout->controls.begin(), layout->controls.end());
    for (ui::ControlRow& row : rows) {
        // Names must match exactly. A name that matches no row leaves the layout as it was, and
        // unalteredLayoutLoads relies on that.
        if (std::strcmp(row.name, controlName) != 0)
            continue;
        // The new kind differs from the old one in each case: both kinds of label become a button,
        // and anything else becomes a label. Label3 turns into a button, the box Text2 into a
        // label. Any word other than "retype" renames.
        if (std::strcmp(alteration, "retype") == 0)
            row.kind =
                row.kind == ui::ControlKind::Label || row.kind == ui::ControlKind::SelectableLabel
                    ? ui::ControlKind::CommandButton
                    : ui::ControlKind::Label;
        else
            row.name = "Renamed";
    }
    const ui::ScreenLayout altered{layout->name, layout->window, rows, layout->describedBy};

    std::unique_ptr<ui::Screen> screen;
    const QString name = QString::fromLatin1(screenName);
    if (name == "CalculateToolInfo")
        screen = std::make_unique<ui::CalculateToolInfo>(program, altered);
    else if (name == "CalculateToolSel")
        screen = std::make_unique<ui::CalculateToolSel>(program, altered);
    else if (name == "InputForm")
        screen = std::make_unique<ui::InputForm>(program, ui::NumberFormat(QLocale::c()), altered);
    else if (name == "ResultForm")
        screen = std::make_unique<ui::ResultForm>(program, ui::NumberFormat(QLocale::c()), altered);
    else {
        // Any other name is taken as a series tag. A type screen is built from a whole
        // SeriesScreen, not a bare layout, so one is put together around the altered layout;
        // static storage keeps it alive after this block, when the screen loads.
        const ui::SeriesScreen& series = test::seriesOf(name);
        static std::vector<ui::SeriesScreen> kept;
        kept.push_back({altered, series.optionButton});
        screen = std::make_unique<ui::TypeScreen>(program, kept.back());
    }
    screen->load();
    return 0; // the check let it through
}

} // namespace

// Stopping the program would take the test run with it, so each case runs this same executable as
// a child process and judges it by its exit and its error output.
class BindingTest : public QObject {
    Q_OBJECT

private slots:
    void alteredLayoutStopsTheProgramNamingScreenAndControl_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("alteration");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("option button renamed") << "CalculateToolSel" << ui::controlName::q8vzOption << "rename" << "Screen CalculateToolSel: its layout has no control Option2 (a QRadioButton)";
        QTest::newRow("text box turned label") << "InputForm" << ui::controlName::nozzleTemperature << "retype" << "Screen InputForm: control Text2 is a QLabel, not a QLineEdit";
        QTest::newRow("label that describes the screen renamed") << "Q8VZ" << "Label2" << "rename" << "Screen Q8VZ: its layout has no control Label2 (a QLabel)";
        // The box is what gets renamed, but the message expected comes from its label, whose row
        // still names Text3 as its buddy.
        QTest::newRow("buddy of the mould label renamed") << "InputForm" << ui::controlName::mouldTemperature << "rename" << "Screen InputForm: the buddy Text3 of control Label2(2) is not in its layout";
        QTest::newRow("label with a buddy turned button") << "InputForm" << "Label2(0)" << "retype" << "Screen InputForm: the label Label2(0) of control Text1 is not in its layout";
        QTest::newRow("depth label turned button") << "ResultForm" << ui::controlName::depth << "retype" << "Screen ResultForm: control Label3 is a ui::CommandButton, not a QLabel";
        QTest::newRow("opening OK renamed") << "CalculateToolInfo" << ui::controlName::ok << "rename" << "Screen CalculateToolInfo: its layout has no control Command1 (a QPushButton)";
        QTest::newRow("first series combo turned label") << "Q8VX" << ui::controlName::typeBox << "retype" << "Screen Q8VX: control Combo1 is a QLabel, not a QComboBox";
        // clang-format on
    }
    void alteredLayoutStopsTheProgramNamingScreenAndControl() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, alteration);
        QFETCH(QString, message);
        QProcess child;
        // With the program's own name these make the five arguments main() looks for.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--load-altered"), screen, control, alteration});
        QVERIFY(child.waitForFinished(60000));
        const QString errors = QString::fromUtf8(child.readAllStandardError());
        // Either sign of an abnormal end will do, a crash or a non-zero exit code. A load that
        // gets through ends with 0 and fails here.
        QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0,
                 qPrintable(errors));
        QVERIFY2(errors.contains(message), qPrintable(errors));
    }

    // The counterpart to the cases above: without it, a child that failed for some other reason on
    // each run could pass for one stopped by the check.
    void unalteredLayoutLoads() {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--load-altered"), QStringLiteral("InputForm"),
                     QStringLiteral("NoSuchControl"), QStringLiteral("rename")});
        QVERIFY(child.waitForFinished(60000));
        // The exit code means something only after a normal exit, so the status is compared first.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The child's branch comes after the QApplication, since loading a screen creates widgets, and
    // before QTest, which would not know the option.
    if (argc == 5 && std::strcmp(argv[1], "--load-altered") == 0)
        return loadAltered(argv[2], argv[3], argv[4]);
    BindingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "binding_test.moc"
