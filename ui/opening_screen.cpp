/*
 * Finds the OK button each time the window is built, and turns its click into a request to the
 * flow.
 */
#include "ui/opening_screen.h"

#include <QPushButton>

namespace ui {

CalculateToolInfo::CalculateToolInfo(ScreenFlow& flow, const ScreenLayout& layout)
    : ScreenWith(flow, layout) {}

CalculateToolInfoControls CalculateToolInfo::bind(const ControlFinder& find, QWidget& window) {
    CalculateToolInfoControls c{find.get<QPushButton>(controlName::ok)};
    QObject::connect(&c.ok, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
    return c;
}

void CalculateToolInfo::onCommand1Click() {
    // Unlike the result screen's handler, this one calls no close(), so the opening screen stays
    // loaded.
    flow().showSeriesChoice();
}

} // namespace ui
