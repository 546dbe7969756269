// The floor for the start-up benchmark: what the opening screen puts on the
// screen, done by a bare Qt Widgets program. A plain window with the caption
// and the client area of the opening screen, one label in the program's font
// families (the program's own list of them) at 19 px and one OK button,
// shown at once.

#include "ui/font_families.h"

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
    font.setFamilies(ui::screenFontFamilies());
    font.setPixelSize(19);
    auto* label = new QLabel(QStringLiteral("Thanks for choosing 25℃："), &window);
    label->setFont(font);
    label->setGeometry(56, 24, 201, 25);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setGeometry(112, 112, 89, 33);
    window.show();
    return QApplication::exec();
}
