#include "ui/fonts.h"
#include "ui/program.h"

#include <QApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include "windows/running_mark.h"
#endif

int main(int, char*[]) {
#ifdef Q_OS_WIN
    // Held until the process ends, for the installers to find it by.
    [[maybe_unused]] const HANDLE running = runningMark::hold();
#endif
    // Qt reads the desktop's accessibility switch once, at start: a program
    // started before the screen reader would stay unreachable to it. Joining
    // the accessibility bus whenever there is one costs nothing measurable
    // before the first window appears; the connection is made after it.
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
#endif
    // The program takes no command line: given the real one, Qt would let
    // -qwindowtitle, -style, -stylesheet or -reverse change the screens. On
    // Windows too Qt reads only what it is given here, since this is not the
    // process's own argument array.
    int qtArgc = 1;
    char programName[] = "bore-depth";
    char* qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("bore-depth"));
    // Lets the desktop match the windows to their menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.drq_mornvale.BoreDepth"));
    // The program ends by its own rule, not when Qt sees its last window go.
    QApplication::setQuitOnLastWindowClosed(false);

    // Before the first window, so that no text is ever laid out in another face.
    ui::addEmbeddedFace();
    ui::smoothSystemFonts();

    ui::Program program;
    QObject::connect(&program, &ui::Program::finished, &app, &QCoreApplication::quit);
    program.start();
    // Looking through every installed face takes time; the first window need
    // not wait for it. A Windows program's standard error reaches nobody, and
    // there the face is embedded, so there is nothing to say.
#ifndef Q_OS_WIN
    QMetaObject::invokeMethod(
        &app,
        [] {
            if (const auto warning = ui::missingFontWarning())
                std::fprintf(stderr, "%s\n", qPrintable(*warning));
        },
        Qt::QueuedConnection);
#endif
    return QApplication::exec();
}
