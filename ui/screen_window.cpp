#include "ui/screen_window.h"

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/window_placement.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/bore-depth-%1.png").arg(size), QSize(size, size));
    return icon;
}

QRect pixelRect(int left, int top, int width, int height) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

void setAccessibleTexts(QWidget& control, const ControlRow& row) {
    // Labels and buttons are spoken by their text unless the layout says otherwise.
    if (row.accessibleName)
        control.setAccessibleName(QString::fromUtf8(row.accessibleName));
    if (row.accessibleDescription)
        control.setAccessibleDescription(QString::fromUtf8(row.accessibleDescription));
}

void setBuddies(QWidget& window, const ScreenLayout& layout) {
    for (const ControlRow& row : layout.controls) {
        if (!row.buddy)
            continue;
        auto* label =
            window.findChild<QLabel*>(QString::fromLatin1(row.name), Qt::FindDirectChildrenOnly);
        auto* buddy =
            window.findChild<QWidget*>(QString::fromLatin1(row.buddy), Qt::FindDirectChildrenOnly);
        if (!label)
            qFatal("Screen %s: the label %s of control %s is not in its layout", layout.name,
                   row.name, row.buddy);
        if (!buddy)
            qFatal("Screen %s: the buddy %s of control %s is not in its layout", layout.name,
                   row.buddy, row.name);
        label->setBuddy(buddy);
    }
}

} // namespace

ScreenWindow::ScreenWindow(const WindowFrame& frame) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    if (frame.maximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(QString::fromUtf8(windowCaption));
    // Decoding the icon would delay the window's first appearance; it follows
    // as soon as the event loop has the window on the screen.
    QMetaObject::invokeMethod(
        this, [this] { setWindowIcon(programIcon()); }, Qt::QueuedConnection);
    // The geometry of a top-level widget is its client area; move() would
    // place the frame instead. At a large scale on a small screen the layout's
    // place would put part of the window off the screen. Its frame is not
    // known yet.
    const QRect layoutPlace = pixelRect(frame.left, frame.top, frame.width, frame.height);
    setGeometry(keptOnScreen(layoutPlace, QMargins()));
}

bool ScreenWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !m_frameKept)
        keepFrameOnScreen();
    return handled;
}

void ScreenWindow::keepFrameOnScreen() {
    const QMargins frame = drawnFrame(*this);
    if (frame.isNull())
        return;
    // Once only: a window the user drags partly off the screen stays there.
    m_frameKept = true;
    const QRect kept = keptOnScreen(geometry(), frame);
    if (kept != geometry())
        setGeometry(kept);
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closeBoxPressed();
}

ScreenWindow* buildScreenWindow(const ScreenLayout& layout) {
    auto* window = new ScreenWindow(layout.window);
    window->setObjectName(QString::fromLatin1(layout.name));

    std::vector<const ControlRow*> byTabIndex;
    for (const ControlRow& row : layout.controls)
        byTabIndex.push_back(&row);
    std::ranges::sort(byTabIndex, {}, &ControlRow::tabIndex);

    QWidget* previous = nullptr;
    QWidget* first = nullptr;
    for (const ControlRow* row : byTabIndex) {
        QWidget* control = createControl(*row, window);
        control->setObjectName(QString::fromLatin1(row->name));
        control->setGeometry(pixelRect(row->left, row->top, row->width, row->height));
        control->setFont(screenFont(row->font));
        setAccessibleTexts(*control, *row);
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        else
            first = control;
        previous = control;
    }
    setBuddies(*window, layout);
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    return window;
}

} // namespace ui
