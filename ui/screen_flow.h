#pragma once

// The moves from one screen to another. The screens ask for them and Program
// makes them, so that the whole flow reads in one place and a screen knows
// nothing of the others.

#include <QString>

class QWidget;

#include <optional>

namespace ui {

struct SeriesScreen;

// What a type screen hands the input screen: the chosen type's lengths and
// the series, and the tip group where the series has tip groups. Without one
// the input screen keeps the tip group an earlier pass left there.
struct ChosenType {
    double bodyLength = 0;
    double tipLength = 0;
    QString seriesTag;
    std::optional<QString> tipGroup;
};

class ScreenFlow {
public:
    // The series selection.
    virtual void showSeriesChoice() = 0;
    // The type screen of a series.
    virtual void showTypeChoice(const SeriesScreen& series) = 0;
    // The temperature input, for the type chosen.
    virtual void showInput(const ChosenType& type) = 0;
    // The result screen with a depth. False, and nothing shown, when the
    // screen could not show the depth whole: a number cut short or wrapped
    // would be read as another.
    [[nodiscard]] virtual bool showResult(double depth) = 0;
    // A screen has closed, and hands over its window, silent and with no
    // controls bound: the flow takes it off the screen and deletes it. The
    // program ends once the event that closed it is handled and no screen
    // is loaded any more, so a handler may close its screen and open
    // another.
    virtual void screenClosed(QWidget& window) = 0;

protected:
    ScreenFlow() = default;
    ~ScreenFlow() = default;
    ScreenFlow(const ScreenFlow&) = delete;
    ScreenFlow& operator=(const ScreenFlow&) = delete;
};

} // namespace ui
