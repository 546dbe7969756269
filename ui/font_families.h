#pragma once

// The faces the screens ask for, the first installed one drawn: alone, so
// that the start-up benchmark's floor asks for the same without the
// program's code.

#include <QString>
#include <QStringList>

namespace ui {

inline QStringList screenFontFamilies() {
    // SimSun where it is installed, else a Song face of the same design whose
    // Latin letters are half-width like SimSun's and tell "l" from "1", "O"
    // from "0" and "--" from a long dash (the Windows program brings it with
    // it); the face before it as a last resort.
    return {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("HanaMinA"),
            QStringLiteral("AR PL SungtiL GB"), QStringLiteral("AR PL UMing CN")};
}

} // namespace ui
