#pragma once

#include "core/bore_depth.h"
#include "ui/accessibility.h"
#include "ui/held_keys.h"
#include "ui/number_format.h"
#include "ui/screen_flow.h"
#include "ui/screens.h"

#include <QLocale>
#include <QObject>
#include <QPointer>

#include <deque>
#include <span>
#include <string_view>
#include <vector>

namespace ui {

// Owns the six screens for the whole run, makes every move from one to
// another, and decides when the run is over: once an event has been handled
// and no screen is loaded any more.
class Program : public QObject, public ScreenFlow {
    Q_OBJECT
public:
    explicit Program(const QLocale& locale = QLocale::system(), QObject* parent = nullptr);
    ~Program() override;

    // Loads and shows the opening screen.
    void start();

    bool anyScreenLoaded() const;
    // Every screen, the opening screen first and the result screen last.
    std::span<Screen* const> screens() const { return m_screens; }
    // The type screen of a series of seriesScreens(), or of a series tag;
    // an unknown tag is a programming error and stops the program.
    TypeScreen& typeScreen(const SeriesScreen& series);
    TypeScreen& typeScreen(std::string_view seriesTag);

    void showSeriesChoice() override;
    void showTypeChoice(const SeriesScreen& series) override;
    void showInput(const ChosenType& type) override;
    [[nodiscard]] bool showResult(double depth) override;
    void screenClosed(QWidget& window) override;

private:
    // Before the screens, which are given copies of it.
    NumberFormat m_numbers;

public:
    CalculateToolInfo calculateToolInfo;
    CalculateToolSel calculateToolSel;
    InputForm inputForm;
    ResultForm resultForm;

signals:
    void finished();

private:
    // Shows a screen, as the newest: the one a screen closed at once after
    // it hands its keys to.
    void bringUp(Screen& screen);
    void endIfNothingLoaded();

    // Before the screens' windows take any key, and after them gone.
    HeldKeyFilter m_heldKeys;
    MissedKeyRelease m_missedKeyRelease;
    ActiveWindowAnnouncer m_announcer;
    std::deque<TypeScreen> m_typeScreens; // in the order of seriesScreens()
    std::vector<Screen*> m_screens;
    QPointer<QWidget> m_newest;
    bool m_endCheckPending = false;
};

} // namespace ui
