#include "ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace ui {

QFont screenFont(const FontStyle& style) {
    QFont font;
    font.setFamilies(screenFontFamilies());
    font.setStyleHint(QFont::Serif);
    // The screens were drawn in pixels at 96 dpi; a pixel size keeps text and
    // boxes in proportion whatever logical DPI the platform reports.
    font.setPixelSize(pixelHeight(style.points));
    font.setBold(style.bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // SimSun draws its 12-pixel text from hand-made bitmaps, black and one
    // pixel wide; a stand-in's outlines, smoothed at that size, come out in
    // faint grey strokes in which "l" and "1" blur together. On Windows its
    // bitmaps go up to 16 pixels, and Windows' own smoothing of a stand-in is
    // as faint there.
#ifdef Q_OS_WIN
    constexpr int largestUnsmoothed = 16;
#else
    constexpr int largestUnsmoothed = 12;
#endif
    if (font.pixelSize() <= largestUnsmoothed)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

std::optional<QString> embeddedFaceFile() {
#ifdef BOREDEPTH_EMBEDDED_FACE
    return QStringLiteral(BOREDEPTH_EMBEDDED_FACE);
#else
    return std::nullopt;
#endif
}

QStringList addEmbeddedFace() {
    const auto file = embeddedFaceFile();
    if (!file)
        return {};
    return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(*file));
}

std::optional<QString> missingFontWarning() {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : screenFontFamilies()) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return std::nullopt;
    }
    return QStringLiteral("bore-depth: none of the faces the screens are drawn in (%1) is "
                          "installed, so texts may not fit their boxes; install the Debian "
                          "package fonts-hanazono.")
        .arg(screenFontFamilies().join(QStringLiteral(", ")));
}

void smoothSystemFonts() {
#ifdef Q_OS_WIN
    // Qt draws these fonts unsmoothed under Wine, whatever its font
    // smoothing says; at a scale between whole numbers, 150 % among them,
    // its unsmoothed glyphs lose strokes ("NOZZ_E", "_ndo"), which GDI's own
    // never do. Asked for smoothing, Qt draws them whole at every scale.
    for (const char* kind : {"QMessageBox", "QMenu"}) {
        QFont font = QApplication::font(kind);
        font.setStyleStrategy(QFont::PreferAntialias);
        QApplication::setFont(font, kind);
    }
#endif
}

} // namespace ui
