#pragma once

// The result screen: the depth, to read and copy, and Return to the series.

#include "ui/number_format.h"
#include "ui/screen.h"

#include <QString>

class QLabel;
class QPushButton;

namespace ui {

struct ResultFormControls {
    QLabel& depth;             // "Label3"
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
