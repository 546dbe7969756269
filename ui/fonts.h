#pragma once

// The faces the screens are drawn in, and what to say when none is there.

#include "ui/screen_layout.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui {

// The faces the screens ask for, the first installed one drawn.
QStringList screenFontFamilies();

// A control's font as its layout row gives it.
QFont screenFont(const FontStyle& style);

// What to tell the user when none of the faces is installed; nothing otherwise.
std::optional<QString> missingFontWarning();

} // namespace ui
