#include "ui/screens.h"

#include "core/bore_depth.h"
#include "core/nozzle_catalogue.h"
#include "ui/clipboard.h"
#include "ui/fonts.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <utility>
#include <vector>

namespace ui {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// All in one call: item by item, a screen reader is sent a burst of events
// per item while the screen opens and falls silent until it has read them.
// The box's placeholder keeps the list from choosing its first item.
void fillList(QComboBox& combo, const QStringList& items) {
    const QSignalBlocker quiet(combo);
    combo.addItems(items);
}

} // namespace

CalculateToolInfo::CalculateToolInfo(ScreenFlow& flow, const ScreenLayout& layout)
    : ScreenWith(flow, layout) {}

CalculateToolInfoControls CalculateToolInfo::bind(const ControlFinder& find, QWidget& window) {
    CalculateToolInfoControls c{find.get<QPushButton>(controlName::ok)};
    QObject::connect(&c.ok, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
    return c;
}

void CalculateToolInfo::onCommand1Click() {
    flow().showSeriesChoice();
}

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

TypeScreen::TypeScreen(ScreenFlow& flow, const SeriesScreen& series)
    : ScreenWith(flow, series.layout)
    , m_series(series) {}

TypeScreenControls TypeScreen::bind(const ControlFinder& find, QWidget& window) {
    TypeScreenControls c{find.get<QComboBox>(controlName::typeBox),
                         find.get<QPushButton>(controlName::ok)};
    // activated is the choice of a list item, by mouse or arrow keys; typing
    // into the text field does not raise it.
    QObject::connect(&c.typeBox, &QComboBox::activated, &window, [this] { onCombo1Click(); });
    QObject::connect(&c.typeBox, &QComboBox::editTextChanged, &window, [this] { describeChoice(); });
    QObject::connect(&c.ok, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
    return c;
}

void TypeScreen::onLoad() {
    QStringList codes;
    for (std::string_view code : core::NozzleCatalogue::typeCodes(name()))
        codes << toQString(code);
    fillList(controls().typeBox, codes);
    describeChoice();
}

bool TypeScreen::promptStandsForEarlierChoice() const {
    return !m_chosenCode.isEmpty() &&
           controls().typeBox.currentText() == QString::fromUtf8(typePrompt);
}

void TypeScreen::describeChoice() {
    // Nothing on the screen shows which type the untouched prompt stands for.
    controls().typeBox.setAccessibleDescription(
        promptStandsForEarlierChoice()
            ? QStringLiteral("OK uses %1, chosen before").arg(m_chosenCode)
            : QString());
}

void TypeScreen::onCombo1Click() {
    if (const auto type =
            core::NozzleCatalogue::findType(name(), controls().typeBox.currentText().toStdString()))
        remember(*type);
}

void TypeScreen::remember(const core::NozzleType& type) {
    selBodyLength = type.bodyLength;
    selTipLength = type.tipLength;
    selTipGroup = toQString(type.tipGroup);
    m_chosenCode = toQString(type.typeCode);
}

void TypeScreen::onCommand1Click() {
    // The type handed over is the type the box shows: a code in the box counts
    // as chosen, the untouched prompt stands for the type chosen on an earlier
    // visit, and anything else is refused rather than computed as 0 mm.
    const QString text = controls().typeBox.currentText();
    if (const auto type = core::NozzleCatalogue::findType(name(), text.toStdString())) {
        remember(*type);
    } else if (!promptStandsForEarlierChoice()) {
        showWarning(window(), QStringLiteral("Sorry! Please select the NOZZLE TYPE first."));
        // Where the user picks or types the type at once.
        focusToMend(*controls().typeBox.lineEdit());
        return;
    }

    ChosenType chosen{selBodyLength, selTipLength, QString::fromLatin1(name()), std::nullopt};
    if (m_series.handsOverTipGroup())
        chosen.tipGroup = selTipGroup;
    flow().showInput(chosen);
    close();
}

InputForm::InputForm(ScreenFlow& flow, NumberFormat numbers, const ScreenLayout& layout)
    : ScreenWith(flow, layout)
    , m_numbers(std::move(numbers)) {}

InputFormControls InputForm::bind(const ControlFinder& find, QWidget& window) {
    InputFormControls c{find.get<QLineEdit>(controlName::roomTemperature),
                        find.get<QLineEdit>(controlName::nozzleTemperature),
                        find.get<QLineEdit>(controlName::mouldTemperature),
                        find.get<QPushButton>(controlName::ok)};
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
            QLineEdit& box = *field == core::TemperatureField::Room     ? c.roomTemperature
                             : *field == core::TemperatureField::Nozzle ? c.nozzleTemperature
                                                                        : c.mouldTemperature;
            focusToMend(box);
        }
        return;
    }

    if (!flow().showResult(std::get<double>(result))) {
        showWarning(window(), toQString(core::noValidDepthMessage));
        return;
    }
    close();
}

ResultForm::ResultForm(ScreenFlow& flow, NumberFormat numbers, const ScreenLayout& layout)
    : ScreenWith(flow, layout)
    , m_numbers(std::move(numbers)) {}

ResultFormControls ResultForm::bind(const ControlFinder& find, QWidget& window) {
    ResultFormControls c{find.get<QLabel>(controlName::depth),
                         find.get<QPushButton>(controlName::ok)};
    QObject::connect(&c.returnButton, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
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
