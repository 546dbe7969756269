#pragma once

// Where the program works around a fault of the Qt it is built with. Each
// mend is listed here with the Qt that has the fault, where the mend is, and
// the canary in tests/ui/qt_canary_test.cpp that fails on the first Qt that
// no longer has it: that Qt's version then goes into the mend's constant,
// and from that Qt on the program leaves the matter to Qt again. Both
// branches are compiled on every build (if constexpr), so the one for a
// mended Qt cannot rot unseen; once the oldest Qt the program is built with
// is past the constant, the mend and its canary can go.
//
// Qt 6.4.2 (Debian 12's), the line edit's interface for assistive
// technology, QAccessibleLineEdit; it is not exported, so the program's
// copy of it, ui/qt_mends/accessible_text_field.cpp, holds the mends:
// - wordAtEndMendedIn: the word or sentence at, before or after the end of
//   the text is never answered, and the program hangs; Orca asks for it when
//   Ctrl+Right reaches the end (canary qtsWordAtTheEndStillNeverReturns).
// - Kept for good, with no canary: each character's text-attribute run ends
//   before it, so Orca speaks a selected text without its last character.
//   The copy answers one run over the whole plain text, which is what a Qt
//   that mended it would answer too.
// - Not a version's fault but the copy's reason to stay: Qt's character
//   rectangle ignores where the box's contents start and how far the text
//   has scrolled, and reads the line edit's private control.
//
// Qt 6.4.2, the line edit's standard context menu:
// - pasteEntryNamedIn: its entries have no object names, so ui/text_box.cpp
//   finds Paste by the text Qt gives it (canary
//   qtsLineEditMenuStillNamesNoEntry). From that Qt on the name alone finds it.
//
// Qt 6.4.2, the editable combo box:
// - comboBoxKeysMendedIn: the box hands its line edit every key the box does
//   not use, even when the line edit has the focus itself and has had the
//   key already, so the type box's field would handle it twice;
//   ui/type_box.cpp takes such keys to the box alone (canary
//   qtsComboBoxStillHandsItsFieldTheKeysItLeaves).

#include <QtGlobal>

namespace ui::qtMends {

// No Qt has yet mended any of these.
inline constexpr int unmended = QT_VERSION_CHECK(255, 255, 255);

inline constexpr int wordAtEndMendedIn = unmended;
inline constexpr int pasteEntryNamedIn = unmended;
inline constexpr int comboBoxKeysMendedIn = unmended;

// Whether the Qt built with has mended a fault first mended in that version.
constexpr bool mended(int mendedIn) {
    return QT_VERSION >= mendedIn;
}

} // namespace ui::qtMends
