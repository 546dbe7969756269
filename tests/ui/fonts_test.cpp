// A machine with none of the faces the screens are drawn in says so, naming
// the package to install, instead of silently losing words in the boxes; the
// Windows program, whose warning nobody would see, brings its face instead,
// and that face holds every character the program can show. The face that
// is drawn tells look-alike letters and digits apart.

#include "every_type.h"
#include "expected_texts.h"
#include "screen_driver.h"
#include "ui/fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

namespace {

// A text drawn black on white: how much ink each pixel holds, 0 to 255.
struct Ink {
    int side = 0;
    std::vector<int> pixels;

    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * side + x)]; }
};

Ink inkOf(const QFont& font, const QString& text) {
    const int side = 4 * std::max(font.pixelSize(), 8);
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(side / 8, side / 2), text);
    }
    Ink ink{side, {}};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            ink.pixels.push_back(255 - qGray(image.pixel(x, y)));
    return ink;
}

QRect inkedArea(const Ink& ink) {
    QRect area;
    for (int y = 0; y < ink.side; ++y)
        for (int x = 0; x < ink.side; ++x)
            if (ink.at(x, y) > 32)
                area |= QRect(x, y, 1, 1);
    return area;
}

// How much of the ink of the two drawings lies where the other has none,
// with their inked areas laid on each other at the top left, as the eye
// compares two shapes: 0 for the same shape, 1 for shapes that share no pixel.
double unlikeness(const Ink& a, const Ink& b) {
    const QRect inA = inkedArea(a);
    const QRect inB = inkedArea(b);
    const int width = std::max(inA.width(), inB.width());
    const int height = std::max(inA.height(), inB.height());
    const auto inkAt = [](const Ink& ink, const QRect& area, int x, int y) {
        return x < area.width() && y < area.height() ? ink.at(area.left() + x, area.top() + y) : 0;
    };
    long either = 0;
    long apart = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int one = inkAt(a, inA, x, y);
            const int other = inkAt(b, inB, x, y);
            either += std::max(one, other);
            apart += std::abs(one - other);
        }
    return either ? double(apart) / double(either) : 0;
}

// The blank columns between the first and the last inked column.
int blankColumnsWithin(const Ink& ink) {
    std::vector<bool> inked(static_cast<std::size_t>(ink.side), false);
    for (int y = 0; y < ink.side; ++y)
        for (int x = 0; x < ink.side; ++x)
            if (ink.at(x, y) > 32)
                inked[static_cast<std::size_t>(x)] = true;
    const auto first = std::find(inked.begin(), inked.end(), true);
    const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
    return first < last ? static_cast<int>(std::count(first, last, false)) : 0;
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(test::liveTopLevels(), QStringList()); }

    void noWarningWhereAFaceIsInstalled() {
        if (const auto why = test::whyNoScreenFace())
            QSKIP(qPrintable(*why));
        const QString warning = warningOfAChild({});
        QVERIFY2(warning.startsWith(QStringLiteral("none; ")), qPrintable(warning));
    }

    // The screens take the first face of their list that is installed. No
    // test machine has every face of the list, so the one after the
    // fallback is registered here from a stand-in under its name.
#ifdef BOREDEPTH_STAND_IN_FONT
    void theFirstInstalledFaceOfTheListIsTaken() {
        if (const auto why = test::whyNoScreenFace())
            QSKIP(qPrintable(*why));
        const QString standIn = QStringLiteral("AR PL SungtiL GB");
        const QStringList installed = QFontDatabase::families();
        QVERIFY2(!installed.contains(standIn, Qt::CaseInsensitive),
                 "this machine has the face the test stands in for");
        QString first;
        for (const QString& family : ui::screenFontFamilies()) {
            if (installed.contains(family, Qt::CaseInsensitive)) {
                first = family;
                break;
            }
        }
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(BOREDEPTH_STAND_IN_FONT));
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{standIn});
        const QString taken = QFontInfo(ui::screenFont({12})).family();
        QFontDatabase::removeApplicationFont(id);
        QCOMPARE(taken, first);
    }
#endif

    // Told where nothing is embedded; drawn in the embedded face where it is.
    void aMachineWithoutTheFacesIsToldOrGivenTheEmbeddedOne() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
#ifdef Q_OS_WIN
        // Windows has no font configuration to empty; the offscreen platform
        // knows only the fonts of the folder it is given.
        const QStringList noFonts{QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                                  QStringLiteral("QT_QPA_FONTDIR=") + dir.filePath("none")};
#else
        // A font configuration that knows no font at all.
        QFile config(dir.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">"
                     "<fontconfig><dir>" +
                     dir.path().toUtf8() + "/none</dir><cachedir>" + dir.path().toUtf8() +
                     "/cache</cachedir></fontconfig>");
        config.close();
        const QStringList noFonts{QStringLiteral("FONTCONFIG_FILE=") + config.fileName()};
#endif
        const QString warning = warningOfAChild(noFonts);
        if (ui::embeddedFaceFile()) {
            QCOMPARE(warning, QStringLiteral("none; drawn in HanaMinA"));
            return;
        }
        QVERIFY2(warning.contains(QStringLiteral("install the Debian package fonts-hanazono")),
                 qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("SimSun")), qPrintable(warning));
    }

    // Whatever a screen, a warning or a typed temperature or code shows, the
    // embedded face draws: a character it lacks would come from whatever face
    // the PC has, or as an empty box.
    void theEmbeddedFaceHoldsEveryCharacterShown() {
        const auto file = ui::embeddedFaceFile();
        if (!file)
            QSKIP("this build embeds no face; it draws in the installed ones");
        QFile face(*file);
        QVERIFY(face.open(QIODevice::ReadOnly));
        const QRawFont raw(face.readAll(), 12);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), QStringLiteral("HanaMinA"));

        // What the screens show, read off their widgets.
        QStringList shown;
        ui::Program program(QLocale::c());
        for (ui::Screen* screen : program.screens()) {
            screen->show();
            for (const auto* label : screen->window()->findChildren<QLabel*>())
                shown << label->text();
            for (const auto* button : screen->window()->findChildren<QAbstractButton*>())
                shown << button->text();
            for (const auto* combo : screen->window()->findChildren<QComboBox*>())
                shown << test::listItems(combo) << combo->currentText();
            screen->close();
        }
        QVERIFY(shown.contains(QStringLiteral("PLEASE INPUT：")));
        for (const core::NozzleType& type : test::everyType())
            shown << QString::fromUtf8(type.typeCode);
        using namespace test::text;
        shown << QString::fromUtf8(noValidDepth) << QString::fromUtf8(selectTypeFirst);
        for (const Field field : {Room, Nozzle, Mould}) {
            shown << QString::fromUtf8(missing[field]);
            for (const char* separator : {".", ","})
                shown << QString::fromStdString(notANumber(field, separator))
                      << QString::fromStdString(belowAbsoluteZero(field, separator));
        }
        // Anything a keyboard types into a box, and the minus of a spreadsheet.
        QString typed = QStringLiteral("\u2212");
        for (char32_t c = 0x20; c < 0x7F; ++c)
            typed += QChar(char16_t(c));
        shown << typed;

        QStringList lacking;
        for (const QString& text : shown)
            for (const char32_t c : text.toUcs4())
                if (!raw.supportsCharacter(c))
                    lacking << QStringLiteral("U+%1 in \"%2\"")
                                   .arg(uint(c), 4, 16, QLatin1Char('0'))
                                   .arg(text);
        lacking.removeDuplicates();
        QVERIFY2(lacking.isEmpty(), qPrintable(lacking.join(QStringLiteral(", "))));
    }

    // A user who reads the address off the screen must not type "1" for "l";
    // "--Please Select--" must not begin with one long dash.
    void lookAlikesAreDrawnApart() {
        if (const auto why = test::whyNoScreenFace())
            QSKIP(qPrintable(*why));
        ui::Program program(QLocale::c());
        std::set<std::pair<int, bool>> seen;
        for (ui::Screen* screen : program.screens()) {
            screen->show();
            for (auto* control : screen->window()->findChildren<QWidget*>()) {
                const QFont font = control->font();
                if (!seen.insert({font.pixelSize(), font.bold()}).second)
                    continue;
                const QString face = QStringLiteral("%1 %2 px%3")
                                         .arg(QFontInfo(font).family())
                                         .arg(font.pixelSize())
                                         .arg(font.bold() ? " bold" : "");
                // Thresholds with room on both sides: the stand-in face scores
                // at least 0.68 and 0.37, the face it replaced as low as 0.22
                // for "l" and "1" and has no gap between two hyphens.
                for (const auto& [one, other, least] :
                     {std::tuple{"l", "1", 0.5}, std::tuple{"O", "0", 0.25}}) {
                    const double apart = unlikeness(inkOf(font, one), inkOf(font, other));
                    QVERIFY2(apart >= least, qPrintable(QStringLiteral("%1: %2 and %3 alike (%4)")
                                                            .arg(face, one, other)
                                                            .arg(apart, 0, 'f', 2)));
                }
                QVERIFY2(blankColumnsWithin(inkOf(font, "--")) > 0,
                         qPrintable(face + QStringLiteral(": \"--\" drawn as one dash")));
            }
            screen->close();
        }
        QVERIFY(seen.size() > 5);
    }

private:
    static QString warningOfAChild(const QStringList& environment) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& setting : environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--font-warning")});
        if (!child.waitForFinished(60000))
            return QStringLiteral("<child did not finish>");
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--font-warning") == 0) {
        // As the program starts.
        ui::addEmbeddedFace();
        const auto warning = ui::missingFontWarning();
        std::printf("%s; drawn in %s\n", warning ? qPrintable(*warning) : "none",
                    qPrintable(QFontInfo(ui::screenFont({12})).family()));
        return 0;
    }
    FontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fonts_test.moc"
