#include "ui/screens.h"

#include "core/bore_depth.h"
#include "core/nozzle_catalogue.h"
#include "ui/program.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace ui {
namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Appending to a combo box whose text names no item would otherwise select
// the first item and replace the text.
void appendItem(QComboBox& combo, const QString& item) {
    const QSignalBlocker quiet(combo);
    const int index = combo.currentIndex();
    const QString text = combo.currentText();
    combo.addItem(item);
    if (index < 0) {
        combo.setCurrentIndex(-1);
        combo.setEditText(text);
    }
}

} // namespace

CalculateToolInfo::CalculateToolInfo(Program& program)
    : Screen(program, calculateToolInfoLayout) {}

void CalculateToolInfo::bindControls(QWidget& window) {
    Command1 = control<QPushButton>(window, "Command1");
    QObject::connect(Command1, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
}

void CalculateToolInfo::releaseControls() {
    Command1 = nullptr;
}

void CalculateToolInfo::onCommand1Click() {
    program().calculateToolSel.show();
}

CalculateToolSel::CalculateToolSel(Program& program)
    : Screen(program, calculateToolSelLayout) {}

void CalculateToolSel::bindControls(QWidget& window) {
    Option1 = control<QRadioButton>(window, "Option1");
    Option2 = control<QRadioButton>(window, "Option2");
    Command1 = control<QPushButton>(window, "Command1");
    QObject::connect(Command1, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
}

void CalculateToolSel::releaseControls() {
    Option1 = nullptr;
    Option2 = nullptr;
    Command1 = nullptr;
}

void CalculateToolSel::onCommand1Click() {
    if (Option1->isChecked()) {
        close();
        program().q8vx.show();
    } else if (Option2->isChecked()) {
        close();
        program().q8vz.show();
    }
}

TypeScreen::TypeScreen(Program& program, const ScreenLayout& layout, std::string_view seriesTag)
    : Screen(program, layout)
    , m_seriesTag(seriesTag) {}

void TypeScreen::bindControls(QWidget& window) {
    Combo1 = control<QComboBox>(window, "Combo1");
    Command1 = control<QPushButton>(window, "Command1");
    // Screen readers name a control by the label it is the buddy of.
    control<QLabel>(window, "Label2")->setBuddy(Combo1);
    // activated is the choice of a list item, by mouse or arrow keys; typing
    // into the text field does not raise it.
    QObject::connect(Combo1, &QComboBox::activated, &window, [this] { onCombo1Click(); });
    QObject::connect(Command1, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
}

void TypeScreen::releaseControls() {
    Combo1 = nullptr;
    Command1 = nullptr;
}

void TypeScreen::onLoad() {
    for (std::string_view code : core::NozzleCatalogue::typeCodes(m_seriesTag))
        appendItem(*Combo1, toQString(code));
}

void TypeScreen::onCombo1Click() {
    if (const auto type =
            core::NozzleCatalogue::findType(m_seriesTag, Combo1->currentText().toStdString()))
        remember(*type);
}

void TypeScreen::remember(const core::NozzleType& type) {
    selBodyLength = type.bodyLength;
    selTipLength = type.tipLength;
    rememberTipGroup(type);
    m_typeChosen = true;
}

void TypeScreen::onCommand1Click() {
    // The type handed over is the type the box shows: a code in the box counts
    // as chosen, the untouched prompt stands for the type chosen on an earlier
    // visit, and anything else is refused rather than computed as 0 mm.
    const QString text = Combo1->currentText();
    if (const auto type = core::NozzleCatalogue::findType(m_seriesTag, text.toStdString())) {
        remember(*type);
    } else if (!(m_typeChosen && text == QString::fromUtf8(typePrompt))) {
        showWarning(window(), QStringLiteral("Sorry! Please select the NOZZLE TYPE first."));
        return;
    }

    InputForm& input = program().inputForm;
    input.bodyLength = selBodyLength;
    input.tipLength = selTipLength;
    input.sltType = toQString(m_seriesTag);
    handOverTipGroup(input);
    input.load();
    input.show();
    close();
}

Q8VX::Q8VX(Program& program)
    : TypeScreen(program, q8vxLayout, "Q8VX") {}

void Q8VX::rememberTipGroup(const core::NozzleType& type) {
    selTipGroup = toQString(type.tipGroup);
}

void Q8VX::handOverTipGroup(InputForm& input) const {
    input.userSltType = selTipGroup;
}

Q8VZ::Q8VZ(Program& program)
    : TypeScreen(program, q8vzLayout, "Q8VZ") {}

InputForm::InputForm(Program& program)
    : Screen(program, inputFormLayout) {}

void InputForm::bindControls(QWidget& window) {
    Text1 = control<QLineEdit>(window, "Text1");
    Text2 = control<QLineEdit>(window, "Text2");
    Text3 = control<QLineEdit>(window, "Text3");
    Command1 = control<QPushButton>(window, "Command1");
    control<QLabel>(window, "Label2(0)")->setBuddy(Text1);
    control<QLabel>(window, "Label2(1)")->setBuddy(Text2);
    control<QLabel>(window, "Label2(2)")->setBuddy(Text3);
    QObject::connect(Command1, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
}

void InputForm::releaseControls() {
    Text1 = nullptr;
    Text2 = nullptr;
    Text3 = nullptr;
    Command1 = nullptr;
}

void InputForm::onCommand1Click() {
    const core::BoreDepth result = core::CalculateBoreDepth(
        Text1->text().toStdString(), Text2->text().toStdString(), Text3->text().toStdString(),
        bodyLength, tipLength, sltType.toStdString(), userSltType.toStdString(),
        program().decimalSeparator());
    if (const auto message = core::messageOf(result)) {
        showWarning(window(), toQString(*message));
        return;
    }

    ResultForm& resultForm = program().resultForm;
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

ResultForm::ResultForm(Program& program)
    : Screen(program, resultFormLayout) {}

void ResultForm::bindControls(QWidget& window) {
    Label3 = control<QLabel>(window, "Label3");
    Command1 = control<QPushButton>(window, "Command1");
    // Spoken after the depth itself, which is the label's text.
    Label3->setAccessibleDescription(QStringLiteral("Bore depth in mm"));
    QObject::connect(Command1, &QPushButton::clicked, &window, [this] { onCommand1Click(); });
    // The depth goes on into CAM software; copying it avoids a typing error.
    auto* copy = new QShortcut(QKeySequence::Copy, &window);
    QObject::connect(copy, &QShortcut::activated, &window, [this] { copyDepth(); });
}

void ResultForm::releaseControls() {
    Label3 = nullptr;
    Command1 = nullptr;
}

void ResultForm::onLoad() {
    showDepth();
}

void ResultForm::showDepth() {
    if (Label3)
        Label3->setText(toQString(core::FormatDepth(theResult, program().decimalSeparator())));
}

void ResultForm::copyDepth() const {
    QGuiApplication::clipboard()->setText(Label3->text());
}

void ResultForm::onCommand1Click() {
    close();
    program().calculateToolSel.show();
}

} // namespace ui
