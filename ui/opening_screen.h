#pragma once

// The opening screen: the maker's thanks, and OK to start a pass.

#include "ui/screen.h"

#include <QString>

class QPushButton;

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

} // namespace ui
