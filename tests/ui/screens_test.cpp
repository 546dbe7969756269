// What the screens say and refuse: the warnings, a type only from the list,
// the mends that keep a shown value and a computed value the same, the
// decimal setting, and copying the depth.

#include "expected_texts.h"
#include "ui/screen_layout.h"
#include "screen_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#ifdef Q_OS_WIN
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <windows.h>
#endif

using namespace test;

#ifdef Q_OS_WIN
namespace {

// The result screen of one pass, its depth, and an empty clipboard; nothing
// where a step failed.
QString resultWithClipboardCleared(ui::Program& program) {
    if (!openInputScreen(program, "Q8VX208014") ||
        !enterTemperatures(program, "20", "250", "60") || !clickOk(program.inputForm) ||
        !QTest::qWaitForWindowExposed(program.resultForm.window()))
        return QString();
    QGuiApplication::clipboard()->clear();
    return shownDepth(program).value_or(QString());
}

} // namespace
#endif
namespace text = test::text;

namespace {

struct InputState {
    QStringList texts;
    double bodyLength;
    double tipLength;
    QString sltType;
    QString userSltType;
    bool operator==(const InputState&) const = default;
};

InputState inputState(const ui::Program& p) {
    QStringList texts;
    for (const char* name : {ui::controlName::roomTemperature, ui::controlName::nozzleTemperature, ui::controlName::mouldTemperature})
        texts << child<QLineEdit>(p.inputForm, name)->text();
    return {texts, p.inputForm.bodyLength, p.inputForm.tipLength, p.inputForm.sltType,
            p.inputForm.userSltType};
}

#ifdef Q_OS_WIN
// Says when Qt logs that Windows refused it the clipboard, passing every
// message on to the test's own handler.
class ClipboardRefusal {
public:
    ClipboardRefusal() : m_previous(qInstallMessageHandler(&ClipboardRefusal::handle)) {
        s_current = this;
    }
    ~ClipboardRefusal() {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    ClipboardRefusal(const ClipboardRefusal&) = delete;
    ClipboardRefusal& operator=(const ClipboardRefusal&) = delete;

    std::shared_future<void> seen() { return m_seen.get_future().share(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        ClipboardRefusal* current = s_current;
        if (!current)
            return;
        if (message.contains(QLatin1String("OleSetClipboard")) && !current->m_once.test_and_set())
            current->m_seen.set_value();
        if (current->m_previous)
            current->m_previous(type, context, message);
    }

    static inline ClipboardRefusal* s_current = nullptr;
    QtMessageHandler m_previous;
    std::promise<void> m_seen;
    std::atomic_flag m_once;
};
#endif

} // namespace

class ScreensTest : public QObject {
    Q_OBJECT

private slots:
    // Every window a test opened went with its screens.
    void cleanup() { QCOMPARE(liveTopLevels(), QStringList()); }

    void inputOkWithAProblemWarnsAndChangesNothing_data() {
        // clang-format off
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("nozzle");
        QTest::addColumn<QString>("mould");
        QTest::addColumn<QString>("message");
        QTest::newRow("all empty") << "" << "" << "" << QString(text::missing[text::Room]);
        QTest::newRow("nozzle empty") << "20" << "" << "" << QString(text::missing[text::Nozzle]);
        QTest::newRow("mould empty") << "20" << "250" << "" << QString(text::missing[text::Mould]);
        QTest::newRow("blanks only") << "20" << "   " << "60" << QString::fromStdString(text::notANumber(text::Nozzle));
        QTest::newRow("unit typed") << "20" << "250" << "60C" << QString::fromStdString(text::notANumber(text::Mould));
        QTest::newRow("below absolute zero") << "-300" << "250" << "60" << QString::fromStdString(text::belowAbsoluteZero(text::Room));
        QTest::newRow("mould factor not positive") << "100000" << "250" << "0" << QString(text::noValidDepth);
        // -810 mm and 0 mm once were shown.
        QTest::newRow("depth below zero") << "1000000" << "0" << "1000000" << QString(text::noValidDepth);
        QTest::newRow("depth rounding to nothing") << "20" << "250" << "99999999999999999999" << QString(text::noValidDepth);
        // A depth as long as these would be shown wrapped or cut: "8." for
        // 8.69599984007357e+19, the last digit missing of 21739999600243.5.
        QTest::newRow("depth with an exponent") << "20" << "99999999999999999999999" << "60" << QString(text::noValidDepth);
        QTest::newRow("depth a digit too long") << "20" << "25000000000000000" << "60" << QString(text::noValidDepth);
        // clang-format on
    }
    void inputOkWithAProblemWarnsAndChangesNothing() {
        QFETCH(QString, room);
        QFETCH(QString, nozzle);
        QFETCH(QString, mould);
        QFETCH(QString, message);
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(enterTemperatures(program, room, nozzle, mould));
        const InputState before = inputState(program);

        for (int press = 0; press < 2; ++press) {
            const Warning warning = answerWarning([&] { QVERIFY(clickOk(program.inputForm)); });
            QVERIFY(warning.shown);
            QCOMPARE(warning.title, QStringLiteral("Warning"));
            QCOMPARE(warning.text, message);
            QCOMPARE(warning.icon, QMessageBox::Critical);
            QCOMPARE(warning.buttonCount, 1);
            QVERIFY(warning.okButton);
            QVERIFY(warning.applicationModal);
            QVERIFY(program.inputForm.isLoaded());
            QVERIFY(!program.resultForm.isLoaded());
            QVERIFY(inputState(program) == before);
        }
    }

    // Every depth up to the longest its box holds is shown as it is copied
    // and spoken; a longer one is not shown at all.
    void depthIsShownWholeOrNotAtAll() {
        ui::Program program(QLocale::c());
        QStringList shown;
        QStringList refused;
        for (int digits = 1; digits <= 24; ++digits) {
            const QString nozzle(digits, QLatin1Char('9'));
            QVERIFY(openInputScreen(program, "Q8VZ106011"));
            QVERIFY(enterTemperatures(program, "20", nozzle, "60"));
            const Warning warning = answerWarning([&] { QVERIFY(clickOk(program.inputForm)); });
            if (warning.shown) {
                QCOMPARE(warning.text, QString(text::noValidDepth));
                QVERIFY(program.inputForm.isLoaded());
                refused << nozzle;
                program.inputForm.close();
                continue;
            }
            const auto* depth = program.resultForm.window()->findChild<QLabel*>(ui::controlName::depth);
            QVERIFY(depth);
            QVERIFY2(depth->fontMetrics().horizontalAdvance(depth->text()) <=
                         depth->contentsRect().width(),
                     qPrintable(depth->text()));
            QVERIFY(!depth->wordWrap());
            QVERIFY(QTest::qWaitForWindowExposed(program.resultForm.window()));
            QTest::keyClick(program.resultForm.window(), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), depth->text());
            const auto* returnButton = program.resultForm.window()->findChild<QWidget*>(ui::controlName::ok);
            QVERIFY(returnButton);
            QVERIFY(returnButton->accessibleDescription().contains(depth->text()));
            shown << depth->text();
            program.resultForm.close();
        }
        qInfo("shown: %s; refused: nozzle %s", qPrintable(shown.join(", ")),
              qPrintable(refused.join(", ")));
        // Both sides of the boundary: the box holds fifteen half-width
        // characters, and a depth that long is still shown.
        QVERIFY(!refused.isEmpty());
        QVERIFY(std::any_of(shown.begin(), shown.end(),
                            [](const QString& depth) { return depth.size() >= 15; }));
    }

    // What Ctrl+C copies is what the screen shows, in the user's decimal
    // mark: a depth copied as 80.228549 beside a screen that shows 80,228549
    // would be read as eighty thousand by a program set to German.
    void copiedDepthIsTheShownDepthInEveryDecimalMark_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("depth");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "80,228549";
        QTest::newRow("Arabic digits") << QLocale(QLocale::Arabic, QLocale::Egypt)
                                       << QString::fromUtf8("80\u066B228549");
        QTest::newRow("point") << QLocale::c() << "80.228549";
    }
    void copiedDepthIsTheShownDepthInEveryDecimalMark() {
        QFETCH(QLocale, locale);
        QFETCH(QString, depth);
        ui::Program program(locale);
        QVERIFY(openInputScreen(program, "Q8VX208014"));
        QVERIFY(enterTemperatures(program, "20", "250", "60"));
        QVERIFY(clickOk(program.inputForm));
        QCOMPARE(shownDepth(program).value_or("<no depth>"), depth);
        QGuiApplication::clipboard()->clear();
        QVERIFY(QTest::qWaitForWindowExposed(program.resultForm.window()));
        QTest::keyClick(program.resultForm.window(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), depth);
    }

#ifdef Q_OS_WIN
    // Windows lets one program at a time open the clipboard, and clipboard
    // managers and remote desktops open it whenever it changes: Ctrl+C, or
    // the depth's menu, used while another holds it copies the depth once
    // it lets go.
    void depthIsCopiedWhileTheClipboardIsBusyForAMoment_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Ctrl+C") << false;
        QTest::newRow("the depth's menu") << true;
    }
    void depthIsCopiedWhileTheClipboardIsBusyForAMoment() {
        QFETCH(bool, byMenu);
        ui::Program program(QLocale::c());
        const QString depth = resultWithClipboardCleared(program);
        QVERIFY(!depth.isEmpty());
        // Another thread is as good as another program: only the window that
        // opened the clipboard may use it until it is closed. It lets go as
        // soon as Qt has been refused it, however long that takes here.
        ClipboardRefusal refusal;
        const std::shared_future<void> refused = refusal.seen();
        std::promise<bool> opened;
        std::thread holder([&opened, refused] {
            const bool open = OpenClipboard(nullptr);
            opened.set_value(open);
            if (open) {
                refused.wait_for(std::chrono::seconds(30));
                CloseClipboard();
            }
        });
        const bool held = opened.get_future().get();
        if (byMenu) {
            QMenu* menu = openContextMenu(
                program.resultForm.window()->findChild<QLabel*>(ui::controlName::depth));
            QVERIFY2(menu, "the depth has no context menu");
            QAction* copy = menuEntry(menu, QStringLiteral("&Copy"));
            QVERIFY2(copy, "the depth's menu has no Copy entry");
            copy->trigger();
            menu->close();
        } else {
            QTest::keyClick(program.resultForm.window(), Qt::Key_C, Qt::ControlModifier);
        }
        holder.join();
        QVERIFY(held);
        QVERIFY2(refused.wait_for(std::chrono::seconds(0)) == std::future_status::ready,
                 "Qt was never refused the clipboard: the copy did not meet it busy");
        QCOMPARE(QGuiApplication::clipboard()->text(), depth);
    }

    // The copy waits with this program's events handled: a holder that lets
    // go only once one of them has been (as a program does that waits for
    // this one to render what it copied) has the depth all the same.
    void depthIsCopiedWhileTheClipboardWaitsOnThisProgram() {
        ui::Program program(QLocale::c());
        const QString depth = resultWithClipboardCleared(program);
        QVERIFY(!depth.isEmpty());
        std::atomic<bool> letGo = false;
        std::promise<bool> opened;
        std::thread holder([&opened, &letGo] {
            const bool open = OpenClipboard(nullptr);
            opened.set_value(open);
            if (open) {
                for (int waited = 0; waited < 3000 && !letGo; ++waited)
                    Sleep(10);
                CloseClipboard();
            }
        });
        const bool held = opened.get_future().get();
        QTimer::singleShot(50, &program, [&letGo] { letGo = true; });
        QTest::keyClick(program.resultForm.window(), Qt::Key_C, Qt::ControlModifier);
        letGo = true;
        holder.join();
        QVERIFY(held);
        QCOMPARE(QGuiApplication::clipboard()->text(), depth);
    }

    // The copy waits with this program's own events handled but not the
    // user's: a Return pressed while the clipboard is busy is taken once
    // the copy is done, and not in the middle of it, from a result screen
    // that would be gone.
    void keysPressedWhileTheCopyWaitsAreTakenAfterIt() {
        ui::Program program(QLocale::c());
        const QString depth = resultWithClipboardCleared(program);
        QVERIFY(!depth.isEmpty());
        const auto window = reinterpret_cast<HWND>(program.resultForm.window()->winId());
        ClipboardRefusal refusal;
        const std::shared_future<void> refused = refusal.seen();
        std::promise<bool> opened;
        std::thread holder([&opened, refused, window] {
            const bool open = OpenClipboard(nullptr);
            opened.set_value(open);
            if (!open)
                return;
            // Return as the keyboard sends it, while the copy waits.
            if (refused.wait_for(std::chrono::seconds(30)) == std::future_status::ready) {
                const LPARAM scan = LPARAM(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC)) << 16;
                PostMessageW(window, WM_KEYDOWN, VK_RETURN, scan | 1);
                PostMessageW(window, WM_KEYUP, VK_RETURN, scan | 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31));
                Sleep(100);
            }
            CloseClipboard();
        });
        const bool held = opened.get_future().get();
        QTest::keyClick(program.resultForm.window(), Qt::Key_C, Qt::ControlModifier);
        const bool resultUpThroughTheCopy =
            program.resultForm.isLoaded() && !program.calculateToolSel.isLoaded();
        holder.join();
        QVERIFY(held);
        QVERIFY2(refused.wait_for(std::chrono::seconds(0)) == std::future_status::ready,
                 "Qt was never refused the clipboard: the copy did not meet it busy");
        QCOMPARE(QGuiApplication::clipboard()->text(), depth);
        QVERIFY2(resultUpThroughTheCopy, "Return was taken while the copy waited");
        // And then it is taken: the series screen, as Return leads there.
        QTRY_VERIFY_WITH_TIMEOUT(program.calculateToolSel.isLoaded(), 30000);
    }
#endif

    void missingTemperatureCanBeFilledInAndRetried() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(enterTemperatures(program, "20", "250", ""));
        QVERIFY(answerWarning([&] { QVERIFY(clickOk(program.inputForm)); }).shown);
        QVERIFY(typeInto(program.inputForm, ui::controlName::mouldTemperature, "60"));
        QVERIFY(clickOk(program.inputForm));
        QCOMPARE(shownDepth(program).value_or("<no depth>"), QStringLiteral("60.172421"));
    }

    void typeOkWithoutAnyChoiceRefuses() {
        ui::Program program(QLocale::c());
        program.inputForm.bodyLength = 7;
        QVERIFY(openTypeScreen(program, "Q8VX"));
        const Warning warning =
            answerWarning([&] { QVERIFY(clickOk(program.typeScreen("Q8VX"))); });
        QVERIFY(warning.shown);
        QCOMPARE(warning.title, QStringLiteral("Warning"));
        QCOMPARE(warning.text, QString(text::selectTypeFirst));
        QCOMPARE(warning.icon, QMessageBox::Critical);
        QCOMPARE(warning.buttonCount, 1);
        QVERIFY(program.typeScreen("Q8VX").isLoaded());
        QVERIFY(!program.inputForm.isLoaded());
        QCOMPARE(program.inputForm.bodyLength, 7.0);
        QCOMPARE(program.inputForm.sltType, QString());
        // The user picks or types the type at once, over the prompt.
        auto* combo = child<QComboBox>(program.typeScreen("Q8VX"), ui::controlName::typeBox);
        QCOMPARE(program.typeScreen("Q8VX").window()->focusWidget(), combo->lineEdit());
        QVERIFY(activateAgain(program.typeScreen("Q8VX")));
        QTRY_COMPARE_WITH_TIMEOUT(combo->lineEdit()->selectedText(),
                                  QStringLiteral("--Please Select--"), 30000);
    }

    // The type box reports a typed code when it loses the focus, and it loses
    // the focus while its own window is being closed.
    void closingWithACodeTypedInTheFocusedTypeBoxDoesNotCrash() {
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VZ"));
        QVERIFY(QTest::qWaitForWindowActive(program.typeScreen("Q8VZ").window(), 30000));
        auto* combo = child<QComboBox>(program.typeScreen("Q8VZ"), ui::controlName::typeBox);
        QTRY_VERIFY(combo->lineEdit()->hasFocus());
        replaceComboText(combo, "Q8VZ106011");
        QVERIFY(program.typeScreen("Q8VZ").window()->close()); // the title bar's close box
        QVERIFY(!program.typeScreen("Q8VZ").isLoaded());
        QVERIFY(!program.inputForm.isLoaded());
    }

    void typedTextNamingNoCodeRefusesEvenAfterAChoice_data() {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::newRow("other text") << "abc";
        QTest::newRow("lower case code") << "q8vx104011";
        QTest::newRow("code of the other series") << "Q8VZ104011";
        QTest::newRow("code with a blank") << "Q8VX104011 ";
        QTest::newRow("emptied") << "";
        // clang-format on
    }
    void typedTextNamingNoCodeRefusesEvenAfterAChoice() {
        QFETCH(QString, typed);
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VX"));
        auto* combo = child<QComboBox>(program.typeScreen("Q8VX"), ui::controlName::typeBox);
        QVERIFY(chooseFromList(combo, "Q8VX104011"));
        replaceComboText(combo, typed);
        if (typed.isEmpty())
            QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        const Warning warning =
            answerWarning([&] { QVERIFY(clickOk(program.typeScreen("Q8VX"))); });
        QVERIFY(warning.shown);
        QCOMPARE(warning.text, QString(text::selectTypeFirst));
        QVERIFY(!program.inputForm.isLoaded());
        QCOMPARE(program.typeScreen("Q8VX").window()->focusWidget(), combo->lineEdit());
        QVERIFY(activateAgain(program.typeScreen("Q8VX")));
        QTRY_COMPARE_WITH_TIMEOUT(combo->lineEdit()->selectedText(), typed, 30000);
    }

    void typingNeverChangesTheList() {
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VZ"));
        auto* combo = child<QComboBox>(program.typeScreen("Q8VZ"), ui::controlName::typeBox);
        const QStringList before = listItems(combo);
        QCOMPARE(before.size(), 27);
        for (const QString typed : {"Q8VZ999999", "q8vz104011", "Q8VZ1"}) {
            replaceComboText(combo, typed);
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
            QCOMPARE(listItems(combo), before);
        }
        // A lower-case code must not be completed into a code it does not name.
        replaceComboText(combo, "q8vz104011");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->currentText(), QStringLiteral("q8vz104011"));
    }

    void newDepthReplacesTheDepthOfAnOpenResultScreen() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(computeDepth(program, "20", "250", "60"));
        QWidget* resultWindow = program.resultForm.window();

        QVERIFY(clickOk(program.calculateToolInfo));
        QVERIFY(chooseType(program, "Q8VX208014"));
        QVERIFY(computeDepth(program, "20", "250", "60"));

        QCOMPARE(program.resultForm.window(), resultWindow);
        QCOMPARE(shownDepth(program).value_or("<no depth>"), QStringLiteral("80.228549"));
    }

    void ctrlCCopiesTheDepthAsShown() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VX208014"));
        QVERIFY(computeDepth(program, "20", "250", "60"));
        QGuiApplication::clipboard()->clear();
        QWidget* window = program.resultForm.window();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("80.228549"));
        QCOMPARE(shownDepth(program).value_or("<no depth>"), QStringLiteral("80.228549"));
        QVERIFY(program.resultForm.isLoaded());
    }

    void depthCanBeSelectedWithTheMouse() {
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QCOMPARE(computeDepth(program, "20", "250", "60").value_or("<no depth>"), "60.172421");
        auto* depth = child<QLabel>(program.resultForm, ui::controlName::depth);
        QVERIFY(QTest::qWaitForWindowActive(program.resultForm.window(), 30000));
        const int y = depth->height() / 2;
        QTest::mousePress(depth, Qt::LeftButton, {}, QPoint(1, y));
        QTest::mouseMove(depth, QPoint(depth->width() / 2, y));
        QTest::mouseMove(depth, QPoint(depth->width() - 1, y));
        QTest::mouseRelease(depth, Qt::LeftButton, {}, QPoint(depth->width() - 1, y));
        QCOMPARE(depth->selectedText(), QStringLiteral("60.172421"));
        // Shown selected, in the highlight of a focused text, although the
        // label never has the focus: Qt's Windows palette paints an
        // unfocused selection in the window's own colour.
        const QColor highlight = depth->palette().color(QPalette::Active, QPalette::Highlight);
        QVERIFY(highlight != depth->palette().color(QPalette::Active, QPalette::Window));
        const QImage drawn = depth->grab().toImage();
        int highlighted = 0;
        for (int x = 0; x < drawn.width(); ++x)
            highlighted += drawn.pixelColor(x, y) == highlight ? 1 : 0;
        QVERIFY2(highlighted > depth->width() / 4, qPrintable(QString::number(highlighted)));
        // Command1 stays the only Tab stop.
        QWidget* button = child<QWidget>(program.resultForm, ui::controlName::ok);
        button->setFocus();
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), button);
        }
    }

    // Typed as the locale writes numbers, read as such; shown in ASCII digits
    // with the locale's decimal mark. A number in the other mark is refused
    // with an example in the user's own.
    void numbersAsTheLocaleWritesThem_data() {
        // clang-format off
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("mould");
        QTest::addColumn<QString>("shown"); // empty: refused
        QTest::newRow("comma setting, whole numbers") << "de_DE" << "20" << "60" << "60,172421";
        QTest::newRow("comma setting, comma fraction") << "de_DE" << "20,0" << "60" << "60,172421";
        QTest::newRow("comma setting, point refused") << "de_DE" << "20.0" << "60" << "";
        QTest::newRow("Persian digits") << "fa_IR" << "\u06F2\u06F0" << "\u06F6\u06F0" << "60\u066B172421";
        QTest::newRow("Arabic digits after a right-to-left mark") << "ar_EG" << "\u200F\u0662\u0660" << "\u0666\u0660" << "60\u066B172421";
        QTest::newRow("Swedish minus") << "sv_SE" << "\u22125" << "60" << "60,176868";
        // clang-format on
    }
    void numbersAsTheLocaleWritesThem() {
        QFETCH(QString, locale);
        QFETCH(QString, room);
        QFETCH(QString, mould);
        QFETCH(QString, shown);
        ui::Program program{QLocale(locale)};
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        QVERIFY(enterTemperatures(program, room, "250", mould));
        const Warning warning = answerWarning([&] { QVERIFY(clickOk(program.inputForm)); });
        if (shown.isEmpty()) {
            const std::string mark = QLocale(locale).decimalPoint().toStdString();
            QCOMPARE(warning.text, QString::fromStdString(text::notANumber(text::Room, mark)));
        } else {
            QVERIFY2(!warning.shown, qPrintable(warning.text));
            QCOMPARE(shownDepth(program).value_or("<no depth>"), shown);
        }
    }
};

QTEST_MAIN(ScreensTest)
#include "screens_test.moc"
