#pragma once

#include "core/bore_depth.h"
#include "ui/accessibility.h"
#include "ui/screens.h"

#include <QLocale>
#include <QObject>

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Owns the six screens for the whole run and decides when the run is over:
// once an event has been handled and no screen is loaded any more.
class Program : public QObject {
    Q_OBJECT
public:
    explicit Program(const QLocale& locale = QLocale::system(), QObject* parent = nullptr);

    // Loads and shows the opening screen.
    void start();

    bool anyScreenLoaded() const;
    // Every screen, the opening screen first and the result screen last.
    std::span<Screen* const> screens() const { return m_screens; }
    // The type screen of a series of seriesScreens(), or of a series tag;
    // an unknown tag is a programming error and stops the program.
    TypeScreen& typeScreen(const SeriesScreen& series);
    TypeScreen& typeScreen(std::string_view seriesTag);
    // How the user's regional settings write numbers, as the calculation
    // takes it: decimal mark, minus and digits.
    core::NumberSymbols numberSymbols() const;

    // Called by a screen that has closed; the check waits until the current
    // event is handled, so that a handler may close its screen and open another.
    void screenClosed();

    CalculateToolInfo calculateToolInfo;
    CalculateToolSel calculateToolSel;
    InputForm inputForm;
    ResultForm resultForm;

signals:
    void finished();

private:
    void endIfNothingLoaded();

    ActiveWindowAnnouncer m_announcer;
    std::deque<TypeScreen> m_typeScreens; // in the order of seriesScreens()
    std::vector<Screen*> m_screens;
    std::string m_decimalSeparator; // UTF-8
    std::string m_minusSign;        // UTF-8
    char32_t m_zeroDigit;
    bool m_endCheckPending = false;
};

} // namespace ui
