#pragma once

// The six screens, each with its controls and one handler per handled event.
// Values travel forward only through the public fields of the receiving
// screen; a screen moves on to another through its ScreenFlow.

#include "ui/number_format.h"
#include "ui/screen.h"

#include <QString>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
struct NozzleType;
}

namespace ui {

struct CalculateToolInfoControls {
    QPushButton& ok; // "Command1"
};

class CalculateToolInfo final : public ScreenWith<CalculateToolInfoControls> {
public:
    explicit CalculateToolInfo(ScreenFlow& flow,
                               const ScreenLayout& layout = calculateToolInfoLayout);

private:
    CalculateToolInfoControls bind(const ControlFinder& find, QWidget& window) override;
    void onCommand1Click();
};

struct CalculateToolSelControls {
    std::vector<QRadioButton*> seriesOptions; // "Option1", "Option2": in the series' order
    QPushButton& ok;                          // "Command1"
};

class CalculateToolSel final : public ScreenWith<CalculateToolSelControls> {
public:
    explicit CalculateToolSel(ScreenFlow& flow,
                              const ScreenLayout& layout = calculateToolSelLayout);

private:
    CalculateToolSelControls bind(const ControlFinder& find, QWidget& window) override;
    void onCommand1Click();
};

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

struct InputFormControls {
    QLineEdit& roomTemperature;   // "Text1"
    QLineEdit& nozzleTemperature; // "Text2"
    QLineEdit& mouldTemperature;  // "Text3"
    QPushButton& ok;              // "Command1"
};

class InputForm final : public ScreenWith<InputFormControls> {
public:
    InputForm(ScreenFlow& flow, NumberFormat numbers, const ScreenLayout& layout = inputFormLayout);

    double bodyLength = 0;
    double tipLength = 0;
    QString sltType;
    QString userSltType;

private:
    InputFormControls bind(const ControlFinder& find, QWidget& window) override;
    void onCommand1Click();

    NumberFormat m_numbers;
};

struct ResultFormControls {
    QLabel& depth;            // "Label3"
    QPushButton& returnButton; // "Command1"
};

class ResultForm final : public ScreenWith<ResultFormControls> {
public:
    ResultForm(ScreenFlow& flow, NumberFormat numbers,
               const ScreenLayout& layout = resultFormLayout);

    double theResult = 0;

    // Writes theResult into the depth label of a loaded screen.
    void showDepth();
    // Whether the depth, as the screen writes it, fits its box on one line:
    // a number cut short or wrapped would be read as another.
    bool showsWhole(double depth) const;

private:
    ResultFormControls bind(const ControlFinder& find, QWidget& window) override;
    void onLoad() override;
    void onCommand1Click();
    void copyDepth() const;
    QString depthText(double depth) const;

    NumberFormat m_numbers;
};

} // namespace ui
