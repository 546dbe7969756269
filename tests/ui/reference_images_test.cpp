// Every screen, both type screens and a warning, drawn with fixed content in
// HanaMinA, compared pixel for pixel with the pictures under
// tests/ui/references: a control moved by one pixel, a text in another face
// or a colour changed fails. The layout tables are the one source of every
// place, so only a picture of the screen can see one change.
//
// On a difference the test writes the new picture and a difference (red
// where they differ) into reference-images/ in the test's working folder
// and names them. Where a change of look is meant, write the references
// afresh and commit them:
//   BOREDEPTH_UPDATE_REFERENCES=1 ctest --preset dev -R reference_images

#include "screen_driver.h"
#include "ui/screen_layout.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace test;

namespace {

// The screen brought up with its content, as far as it can fail.
using Setup = std::function<bool(ui::Program&)>;

struct Case {
    const char* name;
    Setup setUp;
    const char* screen; // whose window is pictured; none for the warning
};

QImage pictureOf(QWidget* window) {
    QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// Red where the two differ, the reference faded elsewhere.
QImage difference(const QImage& reference, const QImage& drawn) {
    QImage shown(drawn.size().expandedTo(reference.size()), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool inBoth = reference.valid(x, y) && drawn.valid(x, y);
            if (!inBoth || reference.pixel(x, y) != drawn.pixel(x, y)) {
                shown.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                const int grey = 192 + qGray(reference.pixel(x, y)) / 4;
                shown.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    return shown;
}

QString scaleName() {
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    return QStringLiteral("x") + QString::fromLatin1(scale.isEmpty() ? "1" : scale);
}

} // namespace

class ReferenceImagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (const auto why = whyNoScreenFace())
            QSKIP(qPrintable(*why));
        // A warning's text is in the desktop's own face, Debian's DejaVu Sans;
        // with another face the warning is another picture, for no fault.
        const QString warningFace = QFontInfo(QApplication::font("QLabel")).family();
        QVERIFY2(warningFace == QLatin1String("DejaVu Sans"),
                 qPrintable(QStringLiteral("a warning's text is pictured in DejaVu Sans (Debian "
                                           "package fonts-dejavu-core); here it is in %1")
                                .arg(warningFace)));
        // The caret drawn steadily, never caught between two blinks.
        QApplication::setCursorFlashTime(0);
    }
    void cleanup() { QCOMPARE(liveTopLevels(), QStringList()); }

    void everyScreenLooksAsItsReference_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(cases)); ++i)
            QTest::newRow(cases[i].name) << i;
    }
    void everyScreenLooksAsItsReference() {
        QFETCH(int, index);
        const Case& shown = cases[index];
        ui::Program program(QLocale::c());
        QImage drawn;
        if (shown.screen) {
            QVERIFY(shown.setUp(program));
            QWidget* window = screenNamed(program, QLatin1String(shown.screen)).window();
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowActive(window, 30000));
            drawn = pictureOf(window);
        } else {
            // The box is pictured while it is up, then answered.
            QTimer poll;
            poll.setInterval(0);
            QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // Pictured once it is laid out and on the screen.
                if (!box || !box->isVisible() || !box->windowHandle() ||
                    !box->windowHandle()->isExposed())
                    return;
                poll.stop();
                drawn = pictureOf(box);
                box->done(QMessageBox::Ok);
            });
            poll.start();
            QVERIFY(shown.setUp(program));
        }
        QVERIFY(!drawn.isNull());
        for (ui::Screen* screen : program.screens())
            screen->close();

        const QString file =
            QStringLiteral("%1/%2.png").arg(scaleName(), QLatin1String(shown.name));
        const QString reference = QStringLiteral(BOREDEPTH_REFERENCES "/") + file;
        if (qEnvironmentVariableIsSet("BOREDEPTH_UPDATE_REFERENCES")) {
            QVERIFY(QDir().mkpath(QFileInfo(reference).path()));
            QVERIFY(drawn.save(reference));
            qInfo("wrote %s", qPrintable(reference));
            return;
        }
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
        if (expected == drawn)
            return;
        const QString out = QDir::current().filePath(QStringLiteral("reference-images/") + file);
        QVERIFY(QDir().mkpath(QFileInfo(out).path()));
        QVERIFY(drawn.save(out));
        const QString diff = QString(out).replace(QStringLiteral(".png"), ".difference.png");
        if (!expected.isNull())
            QVERIFY(difference(expected, drawn).save(diff));
        QFAIL(qPrintable(expected.isNull()
                             ? QStringLiteral("no reference %1; drawn: %2").arg(reference, out)
                             : QStringLiteral("differs from %1; drawn: %2; difference: %3")
                                   .arg(reference, out, diff)));
    }

private:
    static inline const Case cases[] = {
        {"1-opening",
         [](ui::Program& program) {
             program.start();
             return true;
         },
         "CalculateToolInfo"},
        {"2-series", [](ui::Program& program) { return openSeriesScreen(program); },
         "CalculateToolSel"},
        {"3-type-q8vx", [](ui::Program& program) { return openTypeScreen(program, "Q8VX"); },
         "Q8VX"},
        {"4-type-q8vz-chosen",
         [](ui::Program& program) {
             return openTypeScreen(program, "Q8VZ") &&
                    chooseFromList(child<QComboBox>(program.typeScreen("Q8VZ"), ui::controlName::typeBox),
                                   "Q8VZ106011");
         },
         "Q8VZ"},
        {"5-input-typed",
         [](ui::Program& program) {
             return openInputScreen(program, "Q8VZ106011") &&
                    enterTemperatures(program, "20", "250", "60");
         },
         "InputForm"},
        {"6-result",
         [](ui::Program& program) {
             return openInputScreen(program, "Q8VZ106011") &&
                    computeDepth(program, "20", "250", "60").has_value();
         },
         "ResultForm"},
        {"7-warning",
         [](ui::Program& program) {
             return openInputScreen(program, "Q8VZ106011") && clickOk(program.inputForm);
         },
         nullptr},
    };
};

QTEST_MAIN(ReferenceImagesTest)
#include "reference_images_test.moc"
