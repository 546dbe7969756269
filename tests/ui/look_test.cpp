// How every screen looks: its window's frame and place, every control's
// rectangle, font and text as drawn, the type box's frame following the focus
// of its field, a window moved onto a screen too small for its place, and no
// control moved when a window is resized. Expected pixels are the drawn
// twips divided by 15.

#include "screen_driver.h"
#include "ui/screen_layout.h"
#include "ui/fonts.h"
#include "ui/screen_window.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

using namespace test;

// Checks the screens against fixed pixel values and against relations between controls, one
// property per test function. Where a function has a _data twin, Qt Test runs it once for each row
// of that table, and QFETCH takes the columns by name and type, so the two must change together.
// Tests that need a screen build their own ui::Program on the stack, load or show the screen and
// read its widgets back. That program has to be gone when the function returns, early or not,
// because cleanup() then demands that no top-level window is left.
class LookTest : public QObject {
    Q_OBJECT

private slots:
    // Every window a test opened went with its screens.
    void cleanup() { QCOMPARE(liveTopLevels(), QStringList()); }

    // The controls keep the names they have always had, which the code
    // binds by and testers' tools find them by, spelled out here rather
    // than through ui::controlName; each is of the program's own class,
    // which the same tools read.
    void controlsKeepTheirNamesAndClasses_data() {
        // clang-format off
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("className");
        QTest::newRow("opening OK") << "CalculateToolInfo" << "Command1" << "ui::CommandButton";
        QTest::newRow("first series option") << "CalculateToolSel" << "Option1" << "ui::OptionButton";
        QTest::newRow("second series option") << "CalculateToolSel" << "Option2" << "ui::OptionButton";
        QTest::newRow("series OK") << "CalculateToolSel" << "Command1" << "ui::CommandButton";
        QTest::newRow("first series type box") << "Q8VX" << "Combo1" << "QComboBox";
        QTest::newRow("first series type OK") << "Q8VX" << "Command1" << "ui::CommandButton";
        QTest::newRow("second series type box") << "Q8VZ" << "Combo1" << "QComboBox";
        QTest::newRow("room box") << "InputForm" << "Text1" << "ui::TextBox";
        QTest::newRow("nozzle box") << "InputForm" << "Text2" << "ui::TextBox";
        QTest::newRow("mould box") << "InputForm" << "Text3" << "ui::TextBox";
        QTest::newRow("input OK") << "InputForm" << "Command1" << "ui::CommandButton";
        QTest::newRow("depth") << "ResultForm" << "Label3" << "ui::DepthLabel";
        QTest::newRow("depth unit") << "ResultForm" << "Label4" << "QLabel";
        QTest::newRow("Return") << "ResultForm" << "Command1" << "ui::CommandButton";
        // clang-format on
    }
    void controlsKeepTheirNamesAndClasses() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, className);
        // A new program for each row keeps one row's focus, sizes and inputs out of the next. The
        // C locale is passed in so that the row does not hang on the language settings of the
        // machine. The screen below is held by reference, so the program must outlive every use of
        // it.
        ui::Program program(QLocale::c());
        ui::Screen& shown = screenNamed(program, screen);
        shown.load();
        // Only direct children are searched, so a control that moved into a container widget would
        // fail here even with its name unchanged.
        auto* widget = shown.window()->findChild<QWidget*>(control, Qt::FindDirectChildrenOnly);
        QVERIFY2(widget, qPrintable(control));
        // The meta-object gives the name with its namespace, and gives a subclass its own name
        // only if that subclass has Q_OBJECT. Without the macro it would report the base class,
        // and the row would fail.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        // The two type boxes are plain QComboBox objects, so the program's own class shows only in
        // the field inside them. The cast gives null for the other rows, which end here.
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            QCOMPARE(QString::fromLatin1(combo->lineEdit()->metaObject()->className()),
                     QStringLiteral("ui::TypeBoxField"));
    }

    void windowFrameAndPlace_data() {
        // clang-format off
        QTest::addColumn<QString>("screen");
        // The rows hold the area inside the frame, in screen coordinates. The result window
        // reaches to 358 + 392 = 750 across and 287 + 252 = 539 down, so a test machine whose
        // available area is smaller than that cannot hold it in its stated place.
        QTest::addColumn<QRect>("clientArea");
        QTest::addColumn<bool>("maximizable");
        QTest::newRow("opening") << "CalculateToolInfo" << QRect(354, 292, 312, 213) << true;
        QTest::newRow("series") << "CalculateToolSel" << QRect(354, 292, 312, 213) << false;
        QTest::newRow("first series types") << "Q8VX" << QRect(354, 292, 312, 213) << false;
        QTest::newRow("second series types") << "Q8VZ" << QRect(354, 292, 312, 213) << false;
        QTest::newRow("input") << "InputForm" << QRect(358, 287, 312, 213) << false;
        QTest::newRow("result") << "ResultForm" << QRect(358, 287, 392, 252) << false;
        // clang-format on
    }
    void windowFrameAndPlace() {
        QFETCH(QString, screen);
        QFETCH(QRect, clientArea);
        QFETCH(bool, maximizable);
        ui::Program program(QLocale::c());
        ui::Screen& s = screenNamed(program, screen);
        s.show();
        QWidget* window = s.window();
        // geometry() leaves out the title bar and borders, where frameGeometry() would add them.
        // The comparison therefore does not depend on how thick a frame the desktop draws.
        QCOMPARE(window->geometry(), clientArea);
        QCOMPARE(window->windowTitle(), QStringLiteral("calculation program"));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::Window));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // Compared with the row rather than just verified, so that a maximize button turning up on
        // a screen that should have none fails too. Only the opening screen expects one.
        QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), maximizable);
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowState(), Qt::WindowNoState);
        // A window given a fixed size has equal minimum and maximum sizes, so a difference shows
        // that at least one direction is free.
        QVERIFY(window->minimumSize() != window->maximumSize()); // the border is sizable
        // The icon follows the window's first appearance, in every size a task
        // bar or switcher asks for; larger sizes come from the desktop entry.
        QTRY_VERIFY(!window->windowIcon().isNull());
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        for (int side : {16, 24, 32, 48, 64})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }

    void controlRectangles_data() {
        // clang-format off
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("rect");
        // Places are relative to the parent widget. Taking one row back to the drawn units, 112,
        // 112, 89, 33 pixels are 1680, 1680, 1335, 495 twips.
        QTest::newRow("opening OK") << "CalculateToolInfo" << ui::controlName::ok << QRect(112, 112, 89, 33);
        QTest::newRow("opening brand") << "CalculateToolInfo" << "Label2" << QRect(88, 64, 129, 25);
        QTest::newRow("series second option") << "CalculateToolSel" << ui::controlName::q8vzOption << QRect(88, 160, 105, 25);
        QTest::newRow("series OK") << "CalculateToolSel" << ui::controlName::ok << QRect(208, 136, 89, 33);
        QTest::newRow("first series combo") << "Q8VX" << ui::controlName::typeBox << QRect(160, 96, 121, 20);
        QTest::newRow("first series label") << "Q8VX" << "Label2" << QRect(32, 96, 105, 25);
        QTest::newRow("second series combo") << "Q8VZ" << ui::controlName::typeBox << QRect(160, 104, 121, 20);
        QTest::newRow("second series OK") << "Q8VZ" << ui::controlName::ok << QRect(112, 160, 97, 33);
        QTest::newRow("room box") << "InputForm" << ui::controlName::roomTemperature << QRect(136, 56, 121, 25);
        QTest::newRow("mould label") << "InputForm" << "Label2(2)" << QRect(8, 136, 121, 25);
        QTest::newRow("nozzle unit") << "InputForm" << "Label4" << QRect(264, 96, 41, 25);
        QTest::newRow("input OK") << "InputForm" << ui::controlName::ok << QRect(112, 176, 81, 25);
        QTest::newRow("depth") << "ResultForm" << ui::controlName::depth << QRect(104, 88, 121, 25);
        QTest::newRow("question") << "ResultForm" << "Label5" << QRect(152, 136, 209, 41);
        QTest::newRow("return") << "ResultForm" << ui::controlName::ok << QRect(24, 136, 113, 33);
        QTest::newRow("web address") << "ResultForm" << "Label6" << QRect(112, 216, 177, 25);
        QTest::newRow("second series heading") << "Q8VZ" << "Label1" << QRect(120, 40, 65, 25);
        // clang-format on
    }
    void controlRectangles() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QRect, rect);
        ui::Program program(QLocale::c());
        ui::Screen& s = screenNamed(program, screen);
        s.show();
        // The search goes through all descendants here, unlike the direct search in
        // controlsKeepTheirNamesAndClasses. A failed QVERIFY returns from the function, so the
        // lines after it never use a null widget.
        auto* widget = s.window()->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), rect);
        // A child counts as visible only when its window is shown as well, which is why this test
        // calls show() where load() would be enough to read names.
        QVERIFY(widget->isVisible());
        QVERIFY(widget->isEnabled());
    }

    // What the screens state of their own layout, as relations between controls.
    void inputRowsLineUp() {
        ui::Program program(QLocale::c());
        program.inputForm.show();
        const auto rect = [&](const char* name) {
            return child<QWidget>(program.inputForm, name)->geometry();
        };
        // In pixels these are 1935 / 15 = 129 and 105 / 15 = 7. A box therefore starts at 129 + 7
        // = 136, and with a width of 121 its unit starts at 136 + 121 + 7 = 264, which agrees with
        // the room box and nozzle unit rows of controlRectangles_data.
        constexpr int labelsRightEdge = ui::pixels(1935);
        constexpr int gap = ui::pixels(105);
        const struct {
            const char* label;
            const char* box;
            const char* unit;
        } rows[] = {{"Label2(0)", ui::controlName::roomTemperature, "Label3"},
                    {"Label2(1)", ui::controlName::nozzleTemperature, "Label4"},
                    {"Label2(2)", ui::controlName::mouldTemperature, "Label5"}};
        for (const auto& row : rows) {
            // The edge is x plus width, because QRect::right() is for historical reasons one pixel
            // less and would put each sum here out by one.
            QCOMPARE(rect(row.label).x() + rect(row.label).width(), labelsRightEdge);
            QCOMPARE(rect(row.box).x() - labelsRightEdge, gap);
            QCOMPARE(rect(row.unit).x() - (rect(row.box).x() + rect(row.box).width()), gap);
            QCOMPARE(rect(row.label).y(), rect(row.box).y());
            QCOMPARE(rect(row.unit).y(), rect(row.box).y());
        }
    }

    // Ties the two type screens together: moving a control on one of them alone breaks this test.
    // The expected place is worked out from the second screen, so a change meant for both has to
    // be made on both, with the shifts left as they are.
    void firstSeriesScreenIsTheSecondShifted() {
        ui::Program program(QLocale::c());
        ui::Screen& first = program.typeScreen("Q8VX");
        ui::Screen& second = program.typeScreen("Q8VZ");
        first.show();
        second.show();
        // 120 / 15 = 8 pixels. The type box, for one, stands at y 104 on the second screen and at
        // 104 - 8 = 96 on the first, with x the same at 160.
        constexpr int step = ui::pixels(120);
        // clang-format off
        const struct {
            const char* control;
            QPoint shift;
        } shifts[] = {
            {"Label1",   {0, -step}},
            {"Label2",   {-step, -step}},
            {ui::controlName::typeBox,   {0, -step}},
            {ui::controlName::ok, {-step, 0}},
        };
        // clang-format on
        const auto controls = second.window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Makes the table complete: a control added to the second screen without a shift of its
        // own fails here instead of going unchecked.
        QCOMPARE(controls.size(), std::size(shifts));
        for (const auto& [control, shift] : shifts) {
            const QRect expected = child<QWidget>(second, control)->geometry().translated(shift);
            QCOMPARE(child<QWidget>(first, control)->geometry(), expected);
        }
    }

    void fonts_data() {
        // clang-format off
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        // Pixel heights are the point sizes times 4/3, since a point is 20 twips and a pixel 15.
        // So 10.5 pt gives 14, 14.25 pt gives 19 and 15.75 pt gives 21, each without rounding.
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("bold");
        QTest::newRow("9 pt") << "CalculateToolInfo" << ui::controlName::ok << 12 << false;
        QTest::newRow("10.5 pt") << "ResultForm" << ui::controlName::ok << 14 << false;
        QTest::newRow("12 pt") << "CalculateToolSel" << ui::controlName::q8vxOption << 16 << false;
        QTest::newRow("14.25 pt") << "CalculateToolInfo" << "Label1" << 19 << false;
        QTest::newRow("14.25 pt bold") << "InputForm" << "Label2(1)" << 19 << true;
        QTest::newRow("15 pt") << "Q8VX" << "Label1" << 20 << false;
        QTest::newRow("15 pt bold") << "ResultForm" << ui::controlName::depthUnit << 20 << true;
        QTest::newRow("15.75 pt bold") << "InputForm" << "Label1" << 21 << true;
        QTest::newRow("12 pt bold") << "ResultForm" << "Label1" << 16 << true;
        QTest::newRow("9 pt combo") << "Q8VZ" << ui::controlName::typeBox << 12 << false;
        // clang-format on
    }
    void fonts() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(int, pixelHeight);
        QFETCH(bool, bold);
        ui::Program program(QLocale::c());
        ui::Screen& s = screenNamed(program, screen);
        s.show();
        auto* widget = s.window()->findChild<QWidget*>(control);
        QVERIFY(widget);
        const QFont font = widget->font();
        // This is the family asked for, not the one found. value(0) gives an empty string for an
        // empty list, so a font with no families fails the comparison and does not crash.
        QCOMPARE(font.families().value(0), QStringLiteral("SimSun"));
        // pixelSize() is -1 for a font that was set in points, so this also holds the fonts to
        // pixel sizes, which do not change with the screen's resolution.
        QCOMPARE(font.pixelSize(), pixelHeight);
        QCOMPARE(font.bold(), bold);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        // The face really drawn is SimSun or a Song face installed for it.
        if (const auto why = whyNoScreenFace())
            QSKIP(qPrintable(*why));
        // QFontInfo reports the font the system matched, which can differ from the request. Where
        // no suitable face is installed the row is skipped above, after the checks of the
        // requested font have already run.
        const QString drawn = QFontInfo(font).family();
        QVERIFY2(ui::screenFontFamilies().contains(drawn), qPrintable(drawn));
    }

    void textsAsDrawn_data() {
        // clang-format off
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("greeting") << "CalculateToolInfo" << "Label1" << "Thanks for choosing";
        QTest::newRow("prompt line") << "CalculateToolSel" << "Label2" << "Nozzle Series";
        QTest::newRow("full-width colon") << "Q8VZ" << "Label2" << "Nozzle Type\uFF1A";
        QTest::newRow("heading") << "InputForm" << "Label1" << "PLEASE INPUT\uFF1A";
        QTest::newRow("blanks kept") << "InputForm" << "Label2(2)" << "   MOLD TEP";
        QTest::newRow("degree Celsius") << "InputForm" << "Label5" << "\u2103";
        QTest::newRow("unit beside the depth") << "ResultForm" << ui::controlName::depthUnit << "mm";
        QTest::newRow("depth of a run with no pass yet") << "ResultForm" << ui::controlName::depth << "0";
        // clang-format on
    }
    void textsAsDrawn() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, text);
        ui::Program program(QLocale::c());
        ui::Screen& s = screenNamed(program, screen);
        s.show();
        // Finds subclasses of QLabel too, which the depth row relies on, as that control is a
        // ui::DepthLabel.
        auto* label = s.window()->findChild<QLabel*>(control);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // A QLabel left at its default guesses whether its text is rich text. Plain text rules
        // that out, so what is set is what is drawn, leading blanks included.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    void initialFocusIsTheFirstFocusableControl_data() {
        // clang-format off
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::newRow("opening") << "CalculateToolInfo" << ui::controlName::ok;
        QTest::newRow("series") << "CalculateToolSel" << ui::controlName::q8vxOption;
        QTest::newRow("first series types") << "Q8VX" << ui::controlName::typeBox;
        QTest::newRow("second series types") << "Q8VZ" << ui::controlName::typeBox;
        QTest::newRow("input") << "InputForm" << ui::controlName::roomTemperature;
        QTest::newRow("result") << "ResultForm" << ui::controlName::ok;
        // clang-format on
    }
    void initialFocusIsTheFirstFocusableControl() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        ui::Program program(QLocale::c());
        ui::Screen& s = screenNamed(program, screen);
        s.show();
        // QApplication::focusWidget() is null until one of the program's windows is active, so
        // reading it straight after show() could fail on a slow desktop.
        QVERIFY(QTest::qWaitForWindowActive(s.window(), 30000));
        // The control, not a part of it: the type box's field takes its focus.
        QWidget* focused = QApplication::focusWidget();
        // Climbs from the focused widget to the direct child of the window that holds it. For a
        // type box that is one step, from field to box; a button is already there. If the focus
        // were in some other window the climb would end in null, which the next check reports.
        while (focused && focused->parentWidget() != s.window())
            focused = focused->parentWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), control);
    }

    // The type box's frame is drawn as focused while its field has the focus,
    // and the screen follows as the focus comes and goes, although the focus
    // is the field's and not the box's.
    void theTypeBoxFrameFollowsTheFocusOfItsField() {
        ui::Program program(QLocale::c());
        QVERIFY(openTypeScreen(program, "Q8VZ"));
        QWidget* window = program.typeScreen("Q8VZ").window();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        auto* combo = child<QComboBox>(program.typeScreen("Q8VZ"), ui::controlName::typeBox);
        auto* ok = child<QWidget>(program.typeScreen("Q8VZ"), ui::controlName::ok);
        // A text cursor that does not blink: what differs is the frame.
        const int flashTime = QApplication::cursorFlashTime();
        // The flash time belongs to the whole application, so it must be put back for later tests.
        // The guard does so even when a failed check returns early.
        QApplication::setCursorFlashTime(0);
        const auto restore =
            qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
        // grab() has the box paint itself anew into an image, so this is how it should look now,
        // whether or not the screen has been updated.
        const auto drawn = [combo] {
            return combo->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        // Reads the pixels really on the screen. The box's geometry serves as the offset because
        // it is a direct child of the window. Both pictures are turned into the same format, since
        // images of different formats do not compare equal.
        const auto onScreen = [combo, window] {
            const QRect place = combo->geometry();
            return window->screen()
                ->grabWindow(window->winId(), place.x(), place.y(), place.width(), place.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(window->focusWidget(), combo->lineEdit());
        const QImage focused = drawn();
        // Retried because painting reaches the screen some time after the focus changes. If the
        // box asked for no repaint, the old frame would stay on the screen and this would time
        // out.
        QTRY_COMPARE(onScreen(), focused);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), ok);
        const QImage unfocused = drawn();
        // Without a visible difference between the two states, the comparison with the screen
        // below would pass even if nothing had been repainted.
        QVERIFY(unfocused != focused);
        QTRY_COMPARE(onScreen(), unfocused);
        QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window->focusWidget(), combo->lineEdit());
        QTRY_COMPARE(onScreen(), drawn());
    }

    // A window is moved just enough to lie inside the screen's available area.
    void windowsAreMovedOntoTheScreen_data() {
        // clang-format off
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("inside stays") << QRect(358, 287, 392, 252) << QRect(0, 0, 1024, 768) << QRect(358, 287, 392, 252);
        // 1366 x 768 at 150% leaves 910 x 512 whole logical pixels. The window would end at 287 +
        // 252 = 539, so its top goes up to 512 - 252 = 260; across it ends at 750 and keeps its x.
        QTest::newRow("result at 150% on 1366x768") << QRect(358, 287, 392, 252) << QRect(0, 0, 910, 512) << QRect(358, 260, 392, 252);
        QTest::newRow("result at 200% on 1280x1024") << QRect(358, 287, 392, 252) << QRect(0, 0, 640, 512) << QRect(248, 260, 392, 252);
        QTest::newRow("below a top panel") << QRect(10, 5, 100, 100) << QRect(0, 24, 800, 576) << QRect(10, 24, 100, 100);
        // The size is never cut. A window that cannot fit goes to the area's top-left corner, here
        // (0, 24), so that its title bar stays in reach and the excess runs off the right and
        // bottom.
        QTest::newRow("larger than the area") << QRect(50, 50, 700, 600) << QRect(0, 24, 640, 488) << QRect(0, 24, 700, 600);
        // One too large in one direction only goes to the top-left corner too.
        QTest::newRow("too wide only") << QRect(100, 100, 700, 100) << QRect(0, 0, 640, 480) << QRect(0, 0, 700, 100);
        QTest::newRow("too tall only") << QRect(100, 100, 100, 600) << QRect(0, 0, 640, 480) << QRect(0, 0, 100, 600);
        QTest::newRow("off the left") << QRect(-50, 100, 100, 100) << QRect(0, 0, 640, 480) << QRect(0, 100, 100, 100);
        QTest::newRow("off the right") << QRect(600, 100, 100, 100) << QRect(0, 0, 640, 480) << QRect(540, 100, 100, 100);
        QTest::newRow("off the bottom") << QRect(100, 450, 100, 100) << QRect(0, 0, 640, 480) << QRect(100, 380, 100, 100);
        QTest::newRow("off the top") << QRect(100, -30, 100, 100) << QRect(0, 0, 640, 480) << QRect(100, 0, 100, 100);
        QTest::newRow("under a panel on the left") << QRect(10, 10, 100, 100) << QRect(48, 0, 592, 480) << QRect(48, 10, 100, 100);
        QTest::newRow("under a panel at the bottom") << QRect(10, 400, 100, 100) << QRect(0, 0, 640, 440) << QRect(10, 340, 100, 100);
        QTest::newRow("off two sides at once") << QRect(600, 450, 100, 100) << QRect(0, 0, 640, 480) << QRect(540, 380, 100, 100);
        // clang-format on
    }
    void windowsAreMovedOntoTheScreen() {
        QFETCH(QRect, window);
        QFETCH(QRect, area);
        QFETCH(QRect, placed);
        // The placing is plain arithmetic on rectangles, so screens of any size can be tried
        // without a window or a matching monitor.
        QCOMPARE(ui::placedInside(window, area), placed);
    }

    void resizingMovesNoControl_data() {
        // clang-format off
        QTest::addColumn<QString>("screen");
        ui::Program program(QLocale::c());
        // The rows come from the program's own list, so a screen added to screens() is tested here
        // without a new row. The other tables need theirs written by hand.
        for (const ui::Screen* screen : program.screens())
            QTest::newRow(screen->name()) << QString::fromLatin1(screen->name());
        // clang-format on
    }
    void resizingMovesNoControl() {
        QFETCH(QString, screen);
        ui::Program program(QLocale::c());
        ui::Screen& s = screenNamed(program, screen);
        s.show();
        QWidget* window = s.window();
        QVERIFY(QTest::qWaitForWindowExposed(window, 30000));
        // Whatever would lay the controls out (a layout manager acts on a
        // posted request, and again on each resize) has had its turn.
        QCoreApplication::sendPostedEvents();
        const auto controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Reads the places afresh on each call, in the fixed order of the controls list, so two
        // results can be compared entry by entry.
        const auto places = [&] {
            QList<QRect> rects;
            for (QWidget* c : controls)
                rects << c->geometry();
            return rects;
        };
        const QList<QRect> before = places();
        // Two empty lists would compare equal, and the test would then pass without having looked
        // at a single control.
        QVERIFY(!before.isEmpty());
        // One size larger than every window in windowFrameAndPlace_data, one smaller, and one a
        // single pixel off. The list is built before the loop starts, so window->size() is the
        // size as shown: 312 x 213 gives 313 x 214, not 151 x 101.
        for (const QSize size : {QSize(600, 500), QSize(150, 100), window->size() + QSize(1, 1)}) {
            window->resize(size);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(places(), before);
        }
    }
};

// Supplies main() with the QApplication that widgets need. The .moc file is included after it
// because a Q_OBJECT class defined in a .cpp file has its generated code compiled into that same
// file.
QTEST_MAIN(LookTest)
#include "look_test.moc"
