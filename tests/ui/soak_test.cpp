// A thousand whole passes in one process, with the warnings on the way: every
// pass shows the right depth, and afterwards nothing is left but the opening
// screen. Under the sanitizer build LeakSanitizer checks for leaks at exit; on
// Windows the program's GDI and USER objects must not grow, since Windows
// ends a program that holds 10,000 of either. Under Wine a pass takes half a
// second, so there a hundred passes are counted once Qt's caches are filled:
// an object lost on every pass is a hundred, one lost on every warning of a
// kind is fifty, and the limit is ten.

#include "screen_driver.h"

#include <QApplication>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace test;

namespace {

#ifdef Q_OS_WIN
struct GuiObjects {
    long gdi = 0;
    long user = 0;
};

// Wine answers GetGuiResources with 0 and ERROR_CALL_NOT_IMPLEMENTED. Its
// handle tables take a handle's index without its generation, so there the
// tables are walked instead: every live GDI object, and every window, icon,
// cursor and menu of this process.
GuiObjects walkedHandleTables() {
    GuiObjects counted;
    const DWORD self = GetCurrentProcessId();
    for (UINT_PTR index = 1; index < 0x10000; ++index) {
        const auto handle = reinterpret_cast<HANDLE>(index);
        DWORD owner = 0;
        if (IsWindow(static_cast<HWND>(handle)) &&
            GetWindowThreadProcessId(static_cast<HWND>(handle), &owner) && owner == self)
            ++counted.user;
        if (IsMenu(static_cast<HMENU>(handle)))
            ++counted.user;
        ICONINFO icon{};
        if (GetIconInfo(static_cast<HICON>(handle), &icon)) {
            ++counted.user;
            // GetIconInfo hands out copies of the icon's bitmaps.
            DeleteObject(icon.hbmMask);
            DeleteObject(icon.hbmColor);
        }
    }
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)))
            ++counted.gdi;
    return counted;
}

GuiObjects guiObjects() {
    SetLastError(ERROR_SUCCESS);
    const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (gdi == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED)
        return walkedHandleTables();
    return {long(gdi), long(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS))};
}
#endif

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(liveTopLevels(), QStringList()); }

    void manyPassesLeaveOnlyTheOpeningScreen() {
        ui::Program program(QLocale::c());
        program.start();
        flushDeletes();
        const qsizetype widgetsAtStart = QApplication::allWidgets().size();

        const auto passes = variedPasses();
#ifdef Q_OS_WIN
        // Counted once the first passes have filled Qt's caches of fonts,
        // brushes and icons.
        constexpr std::size_t settled = 20;
        constexpr std::size_t passCount = settled + 100;
        GuiObjects atStart;
#else
        constexpr std::size_t passCount = 1000;
#endif
        for (std::size_t number = 0; number < passCount; ++number) {
#ifdef Q_OS_WIN
            if (number == settled) {
                flushDeletes();
                atStart = guiObjects();
                QVERIFY(atStart.gdi > 0 && atStart.user > 0);
            }
#endif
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
#ifdef Q_OS_WIN
        flushDeletes();
        const GuiObjects atEnd = guiObjects();
        qInfo("GDI objects %ld -> %ld, USER objects %ld -> %ld over %zu passes", atStart.gdi,
              atEnd.gdi, atStart.user, atEnd.user, passCount - settled);
        // A handle lost on every pass counted is a hundred, on every warning more.
        QVERIFY2(atEnd.gdi - atStart.gdi <= 10, "GDI objects grew");
        QVERIFY2(atEnd.user - atStart.user <= 10, "USER objects grew");
#endif
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
