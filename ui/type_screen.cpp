#include "ui/type_screen.h"

#include "core/nozzle_catalogue.h"

#include <QComboBox>
#include <QPushButton>

namespace ui {

namespace {

// All in one call: item by item, a screen reader is sent a burst of events
// per item while the screen opens and falls silent until it has read them.
// The box's placeholder keeps the list from choosing its first item.
void fillList(QComboBox& combo, const QStringList& items) {
    const QSignalBlocker quiet(combo);
    combo.addItems(items);
}

} // namespace

TypeScreen::TypeScreen(ScreenFlow& flow, const SeriesScreen& series)
    : ScreenWith(flow, series.layout)
    , m_series(series) {}

TypeScreenControls TypeScreen::bind(const ControlFinder& find, QWidget& window) {
    TypeScreenControls c{find.get<QComboBox>(controlName::typeBox),
                         find.get<QPushButton>(controlName::ok)};
    // activated is the choice of a list item, by mouse or arrow keys; typing
    // into the text field does not raise it.
    QObject::connect(&c.typeBox, &QComboBox::activated, &window, [this] { onCombo1Click(); });
    QObject::connect(&c.typeBox, &QComboBox::editTextChanged, &window,
                     [this] { describeChoice(); });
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

} // namespace ui
