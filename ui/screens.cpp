#include "ui/screens.h"

#include "core/bore_depth.h"
#include "core/nozzle_catalogue.h"
#include "ui/fonts.h"
#include "ui/program.h"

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

CalculateToolInfo::CalculateToolInfo(Program& program, const ScreenLayout& layout)
    : ScreenWith(program, layout) {}

CalculateToolInfoControls CalculateToolInfo::bind(const ControlFinder& find, QWidget& window) {
    CalculateToolInfoControls c{find.get<QPushButton>("Command1")};
    QObject::connect(&c.Command1, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
    return c;
}

void CalculateToolInfo::onCommand1Click() {
    program().calculateToolSel.show();
}

CalculateToolSel::CalculateToolSel(Program& program, const ScreenLayout& layout)
    : ScreenWith(program, layout) {}

CalculateToolSelControls CalculateToolSel::bind(const ControlFinder& find, QWidget& window) {
    CalculateToolSelControls c{{}, find.get<QPushButton>("Command1")};
    for (const SeriesScreen& series : seriesScreens())
        c.options.push_back(&find.get<QRadioButton>(series.optionButton));
    QObject::connect(&c.Command1, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
    return c;
}

void CalculateToolSel::onCommand1Click() {
    const auto series = seriesScreens();
    for (std::size_t i = 0; i < series.size(); ++i) {
        if (controls().options[i]->isChecked()) {
            // The next window first: closed first, the window manager would
            // activate the opening screen's window in between, and a screen
            // reader would start on it before the type screen came up.
            program().typeScreen(series[i]).show();
            close();
            return;
        }
    }
}

TypeScreen::TypeScreen(Program& program, const SeriesScreen& series)
    : ScreenWith(program, series.layout)
    , m_series(series) {}

TypeScreenControls TypeScreen::bind(const ControlFinder& find, QWidget& window) {
    TypeScreenControls c{find.get<QComboBox>("Combo1"), find.get<QPushButton>("Command1")};
    // activated is the choice of a list item, by mouse or arrow keys; typing
    // into the text field does not raise it.
    QObject::connect(&c.Combo1, &QComboBox::activated, &window, [this] { onCombo1Click(); });
    QObject::connect(&c.Combo1, &QComboBox::editTextChanged, &window, [this] { describeChoice(); });
    QObject::connect(&c.Command1, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
    return c;
}

void TypeScreen::onLoad() {
    QStringList codes;
    for (std::string_view code : core::NozzleCatalogue::typeCodes(name()))
        codes << toQString(code);
    fillList(controls().Combo1, codes);
    describeChoice();
}

bool TypeScreen::promptStandsForEarlierChoice() const {
    return !m_chosenCode.isEmpty() &&
           controls().Combo1.currentText() == QString::fromUtf8(typePrompt);
}

void TypeScreen::describeChoice() {
    // Nothing on the screen shows which type the untouched prompt stands for.
    controls().Combo1.setAccessibleDescription(
        promptStandsForEarlierChoice()
            ? QStringLiteral("OK uses %1, chosen before").arg(m_chosenCode)
            : QString());
}

void TypeScreen::onCombo1Click() {
    if (const auto type =
            core::NozzleCatalogue::findType(name(), controls().Combo1.currentText().toStdString()))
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
    const QString text = controls().Combo1.currentText();
    if (const auto type = core::NozzleCatalogue::findType(name(), text.toStdString())) {
        remember(*type);
    } else if (!promptStandsForEarlierChoice()) {
        showWarning(window(), QStringLiteral("Sorry! Please select the NOZZLE TYPE first."));
        return;
    }

    InputForm& input = program().inputForm;
    input.bodyLength = selBodyLength;
    input.tipLength = selTipLength;
    input.sltType = QString::fromLatin1(name());
    if (m_series.handsOverTipGroup())
        input.userSltType = selTipGroup;
    input.load();
    input.show();
    close();
}

InputForm::InputForm(Program& program, const ScreenLayout& layout)
    : ScreenWith(program, layout) {}

InputFormControls InputForm::bind(const ControlFinder& find, QWidget& window) {
    InputFormControls c{find.get<QLineEdit>("Text1"), find.get<QLineEdit>("Text2"),
                        find.get<QLineEdit>("Text3"), find.get<QPushButton>("Command1")};
    QObject::connect(&c.Command1, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
    return c;
}

void InputForm::onCommand1Click() {
    const InputFormControls& c = controls();
    const core::BoreDepth result = core::CalculateBoreDepth(
        c.Text1.text().toStdString(), c.Text2.text().toStdString(), c.Text3.text().toStdString(),
        bodyLength, tipLength, sltType.toStdString(), userSltType.toStdString(),
        program().numberSymbols());
    if (const auto message = core::messageOf(result)) {
        showWarning(window(), toQString(*message));
        return;
    }

    ResultForm& resultForm = program().resultForm;
    if (!resultForm.showsWhole(std::get<double>(result))) {
        showWarning(window(), toQString(core::noValidDepthMessage));
        return;
    }
    resultForm.theResult = std::get<double>(result);
    const bool alreadyOpen = resultForm.isLoaded();
    resultForm.load();
    // Loading an open screen runs no Load handler; its label would still show
    // the depth of an earlier pass.
    if (alreadyOpen)
        resultForm.showDepth();
    resultForm.show();
    close();
}

ResultForm::ResultForm(Program& program, const ScreenLayout& layout)
    : ScreenWith(program, layout) {}

ResultFormControls ResultForm::bind(const ControlFinder& find, QWidget& window) {
    ResultFormControls c{find.get<QLabel>("Label3"), find.get<QPushButton>("Command1")};
    QObject::connect(&c.Command1, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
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
    controls().Label3.setText(depthText(theResult));
    describe();
}

QString ResultForm::depthText(double depth) const {
    return toQString(core::FormatDepth(depth, program().numberSymbols().decimalSeparator));
}

bool ResultForm::showsWhole(double depth) const {
    // Asked before the screen is loaded: its layout says how the box will be.
    for (const ControlRow& row : layout().controls) {
        if (std::string_view(row.name) == "Label3")
            return QFontMetrics(screenFont(row.font)).horizontalAdvance(depthText(depth)) <=
                   pixels(row.width);
    }
    return false;
}

void ResultForm::copyDepth() const {
    QGuiApplication::clipboard()->setText(controls().Label3.text());
}

void ResultForm::onCommand1Click() {
    // As on the series screen, the next window before this one closes.
    program().calculateToolSel.show();
    close();
}

} // namespace ui
