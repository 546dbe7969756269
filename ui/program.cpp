#include "ui/program.h"

#include <QMetaObject>
#include <QWidget>

#include <algorithm>

namespace ui {

Program::Program(const QLocale& locale, QObject* parent)
    : QObject(parent)
    , calculateToolInfo(*this)
    , calculateToolSel(*this)
    , inputForm(*this)
    , resultForm(*this)
    , m_decimalSeparator(locale.decimalPoint().toStdString())
    , m_minusSign(locale.negativeSign().toStdString())
    , m_zeroDigit(locale.zeroDigit().toUcs4().value(0, U'0')) {
    m_screens = {&calculateToolInfo, &calculateToolSel};
    for (const SeriesScreen& series : seriesScreens())
        m_screens.push_back(&m_typeScreens.emplace_back(*this, series));
    m_screens.push_back(&inputForm);
    m_screens.push_back(&resultForm);
    registerAccessibleWindows();
}

void Program::start() {
    calculateToolInfo.load();
    calculateToolInfo.show();
}

TypeScreen& Program::typeScreen(const SeriesScreen& series) {
    return typeScreen(std::string_view(series.layout.name));
}

TypeScreen& Program::typeScreen(std::string_view seriesTag) {
    const auto it = std::ranges::find_if(m_typeScreens, [&](const TypeScreen& screen) {
        return std::string_view(screen.name()) == seriesTag;
    });
    if (it == m_typeScreens.end())
        qFatal("No type screen for the series %.*s", static_cast<int>(seriesTag.size()),
               seriesTag.data());
    return *it;
}

bool Program::anyScreenLoaded() const {
    return std::ranges::any_of(screens(), [](const Screen* screen) { return screen->isLoaded(); });
}

core::NumberSymbols Program::numberSymbols() const {
    return {m_decimalSeparator, m_minusSign, m_zeroDigit};
}

void Program::screenClosed() {
    if (m_endCheckPending)
        return;
    m_endCheckPending = true;
    QMetaObject::invokeMethod(this, &Program::endIfNothingLoaded, Qt::QueuedConnection);
}

void Program::endIfNothingLoaded() {
    m_endCheckPending = false;
    if (!anyScreenLoaded())
        emit finished();
}

} // namespace ui
