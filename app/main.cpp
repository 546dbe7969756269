#include "ui/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The program ends by its own rule, not when Qt sees its last window go.
    QApplication::setQuitOnLastWindowClosed(false);

    ui::Program program;
    QObject::connect(&program, &ui::Program::finished, &app, &QCoreApplication::quit);
    program.start();
    return QApplication::exec();
}
