#include "ui/program.h"

#include <QMetaObject>

#include <algorithm>

namespace ui {

Program::Program(const QLocale& locale, QObject* parent)
    : QObject(parent)
    , calculateToolInfo(*this)
    , calculateToolSel(*this)
    , q8vx(*this)
    , q8vz(*this)
    , inputForm(*this)
    , resultForm(*this)
    , m_locale(locale) {}

Program::~Program() = default;

void Program::start() {
    calculateToolInfo.load();
    calculateToolInfo.show();
}

std::array<Screen*, 6> Program::screens() {
    return {&calculateToolInfo, &calculateToolSel, &q8vx, &q8vz, &inputForm, &resultForm};
}

std::array<const Screen*, 6> Program::screens() const {
    return {&calculateToolInfo, &calculateToolSel, &q8vx, &q8vz, &inputForm, &resultForm};
}

bool Program::anyScreenLoaded() const {
    return std::ranges::any_of(screens(), [](const Screen* screen) { return screen->isLoaded(); });
}

std::string Program::decimalSeparator() const {
    return m_locale.decimalPoint().toStdString();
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
