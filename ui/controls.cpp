#include "ui/controls.h"

#include "ui/command_button.h"
#include "ui/depth_label.h"
#include "ui/option_button.h"
#include "ui/text_box.h"
#include "ui/type_box.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>

namespace ui {
namespace {

template <typename Label = QLabel>
Label* createLabel(const QString& text, QWidget* window) {
    // The format first: setting it sets the text again, and each text is a
    // name change a screen reader works through while the screen opens.
    auto* label = new Label(window);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

QWidget* createControl(const ControlRow& row, QWidget* window) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case ControlKind::Label:
        return createLabel(text, window);
    case ControlKind::SelectableLabel: {
        auto* label = createLabel<DepthLabel>(text, window);
        // One line: a depth is shown whole or not at all.
        label->setWordWrap(false);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Selectable, but still no Tab stop: the depth is read, not edited.
        label->setFocusPolicy(Qt::NoFocus);
        // So never focused, its selection is drawn in the palette's inactive
        // colours, which on Windows are the window's own: shown as a
        // focused text's, the selection can be seen.
        QPalette palette = label->palette();
        for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        label->setPalette(palette);
        return label;
    }
    case ControlKind::TextBox:
        return new TextBox(text, window);
    case ControlKind::ComboBox:
        return createTypeBox(text, window);
    case ControlKind::OptionButton:
        return new OptionButton(text, window);
    case ControlKind::CommandButton: {
        auto* button = new CommandButton(text, window);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    }
    return nullptr;
}

} // namespace ui
