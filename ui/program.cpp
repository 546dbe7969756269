#include "ui/program.h"

#include <QMetaObject>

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

bool Program::anyScreenLoaded() const {
    return calculateToolInfo.isLoaded() || calculateToolSel.isLoaded() || q8vx.isLoaded() ||
           q8vz.isLoaded() || inputForm.isLoaded() || resultForm.isLoaded();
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
