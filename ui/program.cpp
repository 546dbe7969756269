#include "ui/program.h"

#include "ui/key_hand_off.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>

namespace ui {

Program::Program(const QLocale& locale, QObject* parent)
    : QObject(parent)
    , m_numbers(locale)
    , calculateToolInfo(*this)
    , calculateToolSel(*this)
    , inputForm(*this, m_numbers)
    , resultForm(*this, m_numbers) {
    m_screens = {&calculateToolInfo, &calculateToolSel};
    for (const SeriesScreen& series : seriesScreens())
        m_screens.push_back(&m_typeScreens.emplace_back(*this, series));
    m_screens.push_back(&inputForm);
    m_screens.push_back(&resultForm);
    registerAccessibleInterfaces();
    QCoreApplication::instance()->installNativeEventFilter(&m_missedKeyRelease);
}

Program::~Program() {
    QCoreApplication::instance()->removeNativeEventFilter(&m_missedKeyRelease);
}

void Program::start() {
    calculateToolInfo.load();
    bringUp(calculateToolInfo);
}

void Program::showSeriesChoice() {
    bringUp(calculateToolSel);
}

void Program::showTypeChoice(const SeriesScreen& series) {
    bringUp(typeScreen(series));
}

void Program::showInput(const ChosenType& type) {
    inputForm.bodyLength = type.bodyLength;
    inputForm.tipLength = type.tipLength;
    inputForm.sltType = type.seriesTag;
    if (type.tipGroup)
        inputForm.userSltType = *type.tipGroup;
    inputForm.load();
    bringUp(inputForm);
}

bool Program::showResult(double depth) {
    if (!resultForm.showsWhole(depth))
        return false;
    resultForm.theResult = depth;
    const bool alreadyOpen = resultForm.isLoaded();
    resultForm.load();
    // Loading an open screen runs no Load handler; its label would still show
    // the depth of an earlier pass.
    if (alreadyOpen)
        resultForm.showDepth();
    bringUp(resultForm);
    return true;
}

TypeScreen& Program::typeScreen(const SeriesScreen& series) {
    return typeScreen(std::string_view(series.layout.name));
}

TypeScreen& Program::typeScreen(std::string_view seriesTag) {
    const auto it = std::ranges::find_if(m_typeScreens, [&](const TypeScreen& screen) {
        return std::string_view(screen.name()) == seriesTag;
    });
    // qFatal does not return, so the end iterator is never dereferenced.
    if (it == m_typeScreens.end())
        qFatal("No type screen for the series %.*s", static_cast<int>(seriesTag.size()),
               seriesTag.data());
    return *it;
}

bool Program::anyScreenLoaded() const {
    return std::ranges::any_of(screens(), [](const Screen* screen) { return screen->isLoaded(); });
}

void Program::bringUp(Screen& screen) {
    screen.show();
    m_newest = screen.window();
}

void Program::screenClosed(QWidget& window) {
    QWidget* next = m_newest;
    // By Qt's account of the keyboard, not the window system's: Windows
    // calls a window active before Qt has handled its activation.
    if (next && next != &window && next->isVisible() &&
        QApplication::activeWindow() == &window && QApplication::activeWindow() != next) {
        new KeyHandOff(window, *next, this);
    } else {
        window.hide();
        // A handler may close its own screen while one of the window's
        // buttons is still emitting; the window goes once that event is done.
        window.deleteLater();
    }
    if (m_endCheckPending)
        return;
    m_endCheckPending = true;
    QMetaObject::invokeMethod(this, &Program::endIfNothingLoaded, Qt::QueuedConnection);
}

void Program::endIfNothingLoaded() {
    // Cleared first, so that a later close can queue a new check.
    m_endCheckPending = false;
    if (!anyScreenLoaded())
        emit finished();
}

} // namespace ui
