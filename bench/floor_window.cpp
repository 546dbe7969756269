// The floor for the start-up benchmark: what the opening screen puts on the
// screen, done by a bare Qt Widgets program. A plain window with the caption
// and the client area of the opening screen, one label in the program's font
// families at 19 px and one OK button, shown at once.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("calculation program"));
    window.setGeometry(354, 292, 312, 213);
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("HanaMinA"),
                      QStringLiteral("AR PL SungtiL GB"), QStringLiteral("AR PL UMing CN")});
    font.setPixelSize(19);
    auto* label = new QLabel(QStringLiteral("Thanks for choosing 25℃："), &window);
    label->setFont(font);
    label->setGeometry(56, 24, 201, 25);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setGeometry(112, 112, 89, 33);
    window.show();
    return QApplication::exec();
}
