#pragma once

// The six screens, each with its controls and one handler per handled event.
// Values travel forward only through the public fields of the receiving screen.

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
    QPushButton& Command1;
};

class CalculateToolInfo final : public ScreenWith<CalculateToolInfoControls> {
public:
    explicit CalculateToolInfo(Program& program,
                               const ScreenLayout& layout = calculateToolInfoLayout);

private:
    CalculateToolInfoControls bind(const ControlFinder& find, QWidget& window) override;
    void onCommand1Click();
};

struct CalculateToolSelControls {
    std::vector<QRadioButton*> options; // one per series, in the series' order
    QPushButton& Command1;
};

class CalculateToolSel final : public ScreenWith<CalculateToolSelControls> {
public:
    explicit CalculateToolSel(Program& program,
                              const ScreenLayout& layout = calculateToolSelLayout);

private:
    CalculateToolSelControls bind(const ControlFinder& find, QWidget& window) override;
    void onCommand1Click();
};

struct TypeScreenControls {
    QComboBox& Combo1;
    QPushButton& Command1;
};

// The type screen of one series (Q8VX, Q8VZ): its name is the series tag.
class TypeScreen final : public ScreenWith<TypeScreenControls> {
public:
    TypeScreen(Program& program, const SeriesScreen& series);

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
    QLineEdit& Text1;
    QLineEdit& Text2;
    QLineEdit& Text3;
    QPushButton& Command1;
};

class InputForm final : public ScreenWith<InputFormControls> {
public:
    explicit InputForm(Program& program, const ScreenLayout& layout = inputFormLayout);

    double bodyLength = 0;
    double tipLength = 0;
    QString sltType;
    QString userSltType;

private:
    InputFormControls bind(const ControlFinder& find, QWidget& window) override;
    void onCommand1Click();
};

struct ResultFormControls {
    QLabel& Label3;
    QPushButton& Command1;
};

class ResultForm final : public ScreenWith<ResultFormControls> {
public:
    explicit ResultForm(Program& program, const ScreenLayout& layout = resultFormLayout);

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
};

} // namespace ui
