#pragma once

#include "ui/screens.h"

#include <QLocale>
#include <QObject>

#include <array>

#include <string>

namespace ui {

// Owns the six screens for the whole run and decides when the run is over:
// once an event has been handled and no screen is loaded any more.
class Program : public QObject {
    Q_OBJECT
public:
    explicit Program(const QLocale& locale = QLocale::system(), QObject* parent = nullptr);
    ~Program() override;

    // Loads and shows the opening screen.
    void start();

    bool anyScreenLoaded() const;
    // The six screens, the opening screen first and the result screen last.
    std::array<Screen*, 6> screens();
    std::array<const Screen*, 6> screens() const;
    const QLocale& locale() const { return m_locale; }
    // The user's decimal mark in UTF-8, as the calculation takes it.
    std::string decimalSeparator() const;

    // Called by a screen that has closed; the check waits until the current
    // event is handled, so that a handler may close its screen and open another.
    void screenClosed();

    CalculateToolInfo calculateToolInfo;
    CalculateToolSel calculateToolSel;
    Q8VX q8vx;
    Q8VZ q8vz;
    InputForm inputForm;
    ResultForm resultForm;

signals:
    void finished();

private:
    void endIfNothingLoaded();

    QLocale m_locale;
    bool m_endCheckPending = false;
};

} // namespace ui
