#pragma once

#include "core/bore_depth.h"

#include <QLocale>

#include <string>

namespace ui {

// How the user's regional settings write numbers, as the calculation takes
// them: decimal mark, minus and digits. It owns the texts the calculation
// is given views of.
class NumberFormat {
public:
    explicit NumberFormat(const QLocale& locale);

    core::NumberSymbols symbols() const { return {m_decimalSeparator, m_minusSign, m_zeroDigit}; }

private:
    std::string m_decimalSeparator; // UTF-8
    std::string m_minusSign;        // UTF-8
    char32_t m_zeroDigit;
};

} // namespace ui
