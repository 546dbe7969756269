#pragma once

// The series screen: the nozzle series marked, and OK to its type screen.

#include "ui/screen.h"

#include <QString>

#include <vector>

class QPushButton;
class QRadioButton;

namespace ui {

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

} // namespace ui
