/*
 * Turns three typed temperatures into a depth on the result screen or a warning. Binding the
 * controls wires OK to a handler that reads the boxes afresh at each click and passes their texts,
 * with the form's public fields, to the core calculation. Those fields must be set before OK is
 * clicked.
 */
#include "ui/input_screen.h"

#include "core/bore_depth.h"

#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace ui {

InputForm::InputForm(ScreenFlow& flow, NumberFormat numbers, const ScreenLayout& layout)
    : ScreenWith(flow, layout)
    , m_numbers(std::move(numbers)) {}

InputFormControls InputForm::bind(const ControlFinder& find, QWidget& window) {
    InputFormControls c{find.get<QLineEdit>(controlName::roomTemperature),
                        find.get<QLineEdit>(controlName::nozzleTemperature),
                        find.get<QLineEdit>(controlName::mouldTemperature),
                        find.get<QPushButton>(controlName::ok)};
    // With the window as context, the connection ends when the window is destroyed; the lambda
    // holds this form, which must outlive it.
    QObject::connect(&c.ok, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
    return c;
}

void InputForm::onCommand1Click() {
    const InputFormControls& c = controls();
    const core::BoreDepth result = core::CalculateBoreDepth(
        c.roomTemperature.text().toStdString(), c.nozzleTemperature.text().toStdString(),
        c.mouldTemperature.text().toStdString(), bodyLength, tipLength, sltType.toStdString(),
        userSltType.toStdString(), m_numbers.symbols());
    if (const auto message = core::messageOf(result)) {
        showWarning(window(), toQString(*message));
        // Where the user types the missing or mistyped temperature at once.
        if (const auto field = core::fieldOf(result)) {
            // Any field other than Room or Nozzle leads to the mould box.
            QLineEdit& box = *field == core::TemperatureField::Room     ? c.roomTemperature
                             : *field == core::TemperatureField::Nozzle ? c.nozzleTemperature
                                                                        : c.mouldTemperature;
            focusToMend(box);
        }
        return;
    }

    // No message means the result holds a double; otherwise std::get would throw.
    if (!flow().showResult(std::get<double>(result))) {
        showWarning(window(), toQString(core::noValidDepthMessage));
        return;
    }
    // Reached only when showResult succeeded; after a warning the screen stays open.
    close();
}

} // namespace ui
