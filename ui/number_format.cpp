/*
 * Converts a locale's signs once to UTF-8; an empty zero digit becomes '0'.
 */
#include "ui/number_format.h"

namespace ui {

NumberFormat::NumberFormat(const QLocale& locale)
    : m_decimalSeparator(locale.decimalPoint().toStdString())
    , m_minusSign(locale.negativeSign().toStdString())
    , m_zeroDigit(locale.zeroDigit().toUcs4().value(0, U'0')) {}

} // namespace ui
