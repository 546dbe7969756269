#include "ui/depth_label.h"

#include "ui/clipboard.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

namespace ui {

void DepthLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt selects the word under the pointer, the digits on one side of the
    // decimal mark, and only then counts a third press as a triple click:
    // without it the third press is a plain click, which clears the
    // selection. So Qt has the double click, and then the whole is selected.
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        selectWhole();
    event->accept();
}

void DepthLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (hasSelectedText())
        selectWhole();
}

void DepthLabel::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto entry = [](const char* text, QKeySequence::StandardKey key) {
        // Qt's own words for these entries, in Qt's own translation.
        return QCoreApplication::translate("QWidgetTextControl", text) + QLatin1Char('\t') +
               QKeySequence(key).toString(QKeySequence::NativeText);
    };
    QAction* copy = menu->addAction(entry("&Copy", QKeySequence::Copy));
    copy->setEnabled(!text().isEmpty());
    QObject::connect(copy, &QAction::triggered, this,
                     [this] { copyToClipboard(text()); });
    QAction* selectAll = menu->addAction(entry("Select All", QKeySequence::SelectAll));
    selectAll->setEnabled(!text().isEmpty());
    QObject::connect(selectAll, &QAction::triggered, this, [this] { selectWhole(); });
    menu->popup(event->globalPos());
    event->accept();
}

void DepthLabel::selectWhole() {
    if (text().isEmpty())
        return;
    setSelection(0, int(text().size()));
    // Setting a selection in code does not hand it to the X selection.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection())
        clipboard->setText(text(), QClipboard::Selection);
}

} // namespace ui
