#pragma once

// A series' type screen: the nozzle type chosen or typed, and OK to the temperatures.

#include "ui/screen.h"

#include <QString>

class QComboBox;
class QPushButton;

namespace core {
struct NozzleType;
}

namespace ui {

struct TypeScreenControls {
    QComboBox& typeBox; // "Combo1"
    QPushButton& ok;    // "Command1"
};

// The type screen of one series (Q8VX, Q8VZ): its name is the series tag.
class TypeScreen final : public ScreenWith<TypeScreenControls> {
public:
    TypeScreen(ScreenFlow& flow, const SeriesScreen& series);

    const SeriesScreen& series() const { return m_series; }

private:
    TypeScreenControls bind(const ControlFinder& find, QWidget& window) override;
    void onLoad() override;
    void onCombo1Click();
    void onCommand1Click();
    void remember(const core::NozzleType& type);
    bool promptStandsForEarlierChoice() const;
    void describeChoice();

    const SeriesScreen& m_series;
    double selBodyLength = 0;
    double selTipLength = 0;
    QString selTipGroup;
    QString m_chosenCode; // empty until a type is chosen
};

} // namespace ui
