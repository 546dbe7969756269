#include "ui/result_screen.h"

#include "core/bore_depth.h"
#include "ui/clipboard.h"
#include "ui/fonts.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace ui {

ResultForm::ResultForm(ScreenFlow& flow, NumberFormat numbers, const ScreenLayout& layout)
    : ScreenWith(flow, layout)
    , m_numbers(std::move(numbers)) {}

ResultFormControls ResultForm::bind(const ControlFinder& find, QWidget& window) {
    ResultFormControls c{find.get<QLabel>(controlName::depth),
                         find.get<QPushButton>(controlName::ok)};
    QObject::connect(&c.returnButton, &QPushButton::clicked, &window,
                     [this] { onCommand1Click(); });
    // The depth goes on into CAM software; copying it avoids a typing error.
    auto* copy = new QShortcut(QKeySequence::Copy, &window);
    QObject::connect(copy, &QShortcut::activated, &window, [this] { copyDepth(); });
    return c;
}

void ResultForm::onLoad() {
    showDepth();
}

void ResultForm::showDepth() {
    if (!isLoaded())
        return;
    controls().depth.setText(depthText(theResult));
    describe();
}

QString ResultForm::depthText(double depth) const {
    return toQString(core::FormatDepth(depth, m_numbers.symbols().decimalSeparator));
}

bool ResultForm::showsWhole(double depth) const {
    // Asked before the screen is loaded: its layout says how the box will be.
    const ControlRow* box = layout().row(controlName::depth);
    return box && QFontMetrics(screenFont(box->font)).horizontalAdvance(depthText(depth)) <=
                      pixels(box->width);
}

void ResultForm::copyDepth() const {
    copyToClipboard(controls().depth.text());
}

void ResultForm::onCommand1Click() {
    // As on the series screen, the next window before this one closes.
    flow().showSeriesChoice();
    close();
}

} // namespace ui
