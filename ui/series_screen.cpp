#include "ui/series_screen.h"

#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace ui {

CalculateToolSel::CalculateToolSel(ScreenFlow& flow, const ScreenLayout& layout)
    : ScreenWith(flow, layout) {}

CalculateToolSelControls CalculateToolSel::bind(const ControlFinder& find, QWidget& window) {
    CalculateToolSelControls c{{}, find.get<QPushButton>(controlName::ok)};
    for (const SeriesScreen& series : seriesScreens())
        c.seriesOptions.push_back(&find.get<QRadioButton>(series.optionButton));
    QObject::connect(&c.ok, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
    return c;
}

void CalculateToolSel::onCommand1Click() {
    const auto series = seriesScreens();
    for (std::size_t i = 0; i < series.size(); ++i) {
        if (controls().seriesOptions[i]->isChecked()) {
            // The next window first: closed first, the window manager would
            // activate the opening screen's window in between, and a screen
            // reader would start on it before the type screen came up.
            flow().showTypeChoice(series[i]);
            close();
            return;
        }
    }
}

} // namespace ui
