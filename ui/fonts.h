#pragma once

// The faces the screens are drawn in, the one that travels with the program
// where the build embeds it, and what to say when none is there.

#include "ui/font_families.h"
#include "ui/screen_layout.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui {

// A control's font as its layout row gives it.
QFont screenFont(const FontStyle& style);

// Registers the face the program brings with it, where the build embeds one
// (the Windows program: SimSun is an optional feature there, missing on most
// Western PCs). Called before the first window; gives the families added,
// none where nothing is embedded or it could not be read.
QStringList addEmbeddedFace();

// The embedded face's resource, where the build embeds one.
std::optional<QString> embeddedFaceFile();

// What to tell the user when none of the faces is installed or embedded;
// nothing otherwise. Not for Windows, where standard error reaches nobody:
// the Windows program brings its face.
std::optional<QString> missingFontWarning();

// Windows' message and menu fonts, which warnings and context menus are
// drawn in, smoothed as Windows smooths them (Windows only).
void smoothSystemFonts();

} // namespace ui
