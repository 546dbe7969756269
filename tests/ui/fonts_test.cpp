// A machine with none of the faces the screens are drawn in says so, naming
// the package to install, instead of silently losing words in the boxes.

#include "screen_driver.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(test::liveTopLevels(), QStringList()); }

    void noWarningWhereAFaceIsInstalled() { QCOMPARE(warningOfAChild({}), QStringLiteral("none")); }

    void missingFacesAreNamedWithThePackageToInstall() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A font configuration that knows no font at all.
        QFile config(dir.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">"
                     "<fontconfig><dir>" +
                     dir.path().toUtf8() + "/none</dir><cachedir>" + dir.path().toUtf8() +
                     "/cache</cachedir></fontconfig>");
        config.close();
        const QString warning =
            warningOfAChild({QStringLiteral("FONTCONFIG_FILE=") + config.fileName()});
        QVERIFY2(
            warning.contains(QStringLiteral("install the Debian package fonts-arphic-gbsn00lp")),
            qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("SimSun")), qPrintable(warning));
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
        const auto warning = ui::missingFontWarning();
        std::printf("%s\n", warning ? qPrintable(*warning) : "none");
        return 0;
    }
    FontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fonts_test.moc"
