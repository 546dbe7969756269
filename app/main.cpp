#include "ui/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bore-depth"));
    // Lets the desktop match the windows to their menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("bore-depth"));
    // The program ends by its own rule, not when Qt sees its last window go.
    QApplication::setQuitOnLastWindowClosed(false);

    ui::registerAccessibleWindows();
    ui::Program program;
    QObject::connect(&program, &ui::Program::finished, &app, &QCoreApplication::quit);
    program.start();
    return QApplication::exec();
}
