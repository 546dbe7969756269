// The floor for the start-up benchmark: the least a Qt Widgets program does
// to put one window with one label on the screen.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("calculation program"));
    label.show();
    return QApplication::exec();
}
