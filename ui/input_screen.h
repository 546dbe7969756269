#pragma once

// The temperatures' screen: three temperatures, and OK to the depth or a warning.

#include "ui/number_format.h"
#include "ui/screen.h"

#include <QString>

class QLineEdit;
class QPushButton;

namespace ui {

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

} // namespace ui
