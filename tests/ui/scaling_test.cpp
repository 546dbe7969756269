// Runs at several QT_SCALE_FACTORs: every screen keeps the proportions of its
// twips, no text is cut off by its box and no two controls overlap.

#include "screen_driver.h"
#include "ui/screen_layout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace test;

namespace {

// The faintest ink a reader sees, of 255: anti-aliasing leaves a fringe of
// a few per cent below some letters, which no one would miss if it were cut.
constexpr int visibleInk = 32;

// Why a control's text would be cut off, or empty when it fits.
QString clipping(QWidget* control) {
    const QFontMetrics metrics(control->font());
    const QRect box = control->contentsRect();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // A line may be taller than its box while its letters are not: what
        // matters is the ink. The text is drawn as the label draws it, into a
        // taller image, and every visible pixel must lie inside the box.
        const qreal scale = control->devicePixelRatioF();
        QImage image((QSizeF(box.width(), box.height() * 3) * scale).toSize(),
                     QImage::Format_Grayscale8);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(label->font());
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 0, box.width(), box.height() * 3),
                             int(label->alignment()) | Qt::TextWordWrap, label->text());
        }
        const int inside = qRound(box.height() * scale);
        for (int y = inside; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (255 - qGray(image.pixel(x, y)) > visibleInk)
                    return QStringLiteral("ink %1 device px below its box of %2")
                        .arg(y - inside + 1)
                        .arg(box.height());
        return {};
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        const int mark =
            radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, radio) +
            radio->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, radio);
        const int needed = mark + metrics.horizontalAdvance(radio->text());
        if (needed > box.width() || metrics.height() > box.height())
            return QStringLiteral("needs %1 px of width, has %2").arg(needed).arg(box.width());
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        const int needed = metrics.horizontalAdvance(button->text()) + 8;
        if (needed > box.width() || metrics.height() > box.height())
            return QStringLiteral("needs %1 px of width, has %2").arg(needed).arg(box.width());
        return {};
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // The longest text the box shows must fit beside its arrow button.
        const int field = combo->lineEdit()->width();
        int needed = metrics.horizontalAdvance(combo->currentText());
        for (int i = 0; i < combo->count(); ++i)
            needed = std::max(needed, metrics.horizontalAdvance(combo->itemText(i)));
        if (needed > field || metrics.height() > combo->lineEdit()->height())
            return QStringLiteral("needs %1 px of width, has %2").arg(needed).arg(field);
        return {};
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (metrics.height() > edit->height())
            return QStringLiteral("line of %1 px in %2").arg(metrics.height()).arg(edit->height());
        return {};
    }
    return {};
}

// The ink of a control's text as the control draws it: its darkest pixel (0
// is black) and how many device pixels are firmly inked (at least half ink).
struct Ink {
    int darkest = 255;
    int firm = 0;
};

Ink inkOf(QWidget* control) {
    const QImage image = control->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int gray = qGray(image.pixel(x, y));
            ink.darkest = std::min(ink.darkest, gray);
            ink.firm += gray <= 127;
        }
    return ink;
}

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    // What the user typed, and the code chosen, read as firmly as the labels
    // beside them: thin grey strokes in a box are misread.
    void typedTextIsDrawnAsDarkAsTheLabels_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("temperature") << "20";
        QTest::newRow("type code") << "Q8VZ106011";
    }
    void typedTextIsDrawnAsDarkAsTheLabels() {
        if (const auto why = whyNoScreenFace())
            QSKIP(qPrintable(*why));
        QFETCH(QString, text);
        ui::Program program(QLocale::c());
        QVERIFY(openInputScreen(program, "Q8VZ106011"));
        auto* box = child<QLineEdit>(program.inputForm, ui::controlName::roomTemperature);
        box->setText(text);
        // Only the text: no frame, no cursor.
        box->setFrame(false);
        box->setReadOnly(true);
        box->setCursorPosition(0);
        box->deselect();
        const Ink typed = inkOf(box);
        const Ink label = inkOf(child<QLabel>(program.inputForm, "Label2(0)"));
        qInfo("at %g: \"%s\" darkest %d, %d firm px; the label darkest %d",
              box->devicePixelRatioF(), qPrintable(text), typed.darkest, typed.firm, label.darkest);
        QVERIFY2(typed.darkest <= label.darkest + 16,
                 qPrintable(QStringLiteral("darkest %1, the label's %2").arg(typed.darkest).arg(label.darkest)));
        // Every stroke at least a device pixel of full ink.
        QVERIFY(typed.firm >= 4 * text.size());
    }

    // Every window a test opened went with its screens.
    void cleanup() { QCOMPARE(liveTopLevels(), QStringList()); }

    void windowsScaleAsAWhole() {
        const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        ui::Program program(QLocale::c());
        program.resultForm.theResult = 160.417729; // the widest depth of the worked examples
        for (ui::Screen* screen : program.screens()) {
            screen->show();
            QWidget* window = screen->window();
            QCOMPARE(window->devicePixelRatio(), scale);
            // Logical geometry stays that of the twips; the device draws it
            // scale times larger, so every proportion is kept.
            QCOMPARE(window->width(), screen == &program.resultForm ? 392 : 312);
        }
        QCOMPARE(child<QLineEdit>(program.inputForm, ui::controlName::roomTemperature)->geometry(), QRect(136, 56, 121, 25));
        QCOMPARE(child<QLabel>(program.inputForm, "Label1")->font().pixelSize(), 21);
    }

    void noTextIsCutOffAndNothingOverlaps() {
        ui::Program program(QLocale::c());
        program.resultForm.theResult = 160.417729;
        QVERIFY(openTypeScreen(program, "Q8VX")); // a filled list
        for (ui::Screen* screen : program.screens()) {
            screen->show();
            const auto controls =
                screen->window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            for (QWidget* control : controls) {
                const QString problem = clipping(control);
                QVERIFY2(problem.isEmpty(),
                         qPrintable(control->objectName() + QLatin1String(": ") + problem));
                for (QWidget* other : controls) {
                    if (other != control && other->isVisible()) {
                        QVERIFY2(
                            !control->geometry().intersects(other->geometry()),
                            qPrintable(control->objectName() + " overlaps " + other->objectName()));
                    }
                }
            }
        }
    }
};

QTEST_MAIN(ScalingTest)
#include "scaling_test.moc"
