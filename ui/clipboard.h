#pragma once

#include <QString>

namespace ui {

// Puts TEXT on the clipboard, trying again for a moment while another
// program holds it open (on Windows only one may at a time, and clipboard
// managers and remote desktops open it whenever it changes): a copy the
// user asked for is never dropped without a word to anyone: it beeps when
// the clipboard stays busy. Returns whether the clipboard holds TEXT.
bool copyToClipboard(const QString& text);

} // namespace ui
