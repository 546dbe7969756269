#include "ui/screen.h"

#include "ui/program.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComplex>
#include <QValidator>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {
namespace {

QFont fontFor(const FontStyle& style) {
    QFont font;
    font.setFamilies(screenFontFamilies());
    font.setStyleHint(QFont::Serif);
    // The screens were drawn in pixels at 96 dpi; a pixel size keeps text and
    // boxes in proportion whatever logical DPI the platform reports.
    font.setPixelSize(pixelHeight(style.points));
    font.setBold(style.bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/bore-depth-%1.png").arg(size), QSize(size, size));
    return icon;
}

// The drawn combo box is 121 pixels wide; with the style's own arrow button
// the prompt "--Please Select--" would lose its last character.
class TypeBoxStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, part, widget);
        constexpr int arrowWidth = 12;
        constexpr int border = 1;
        const QRect box = option->rect;
        const QRect rect =
            part == SC_ComboBoxArrow
                ? QRect(box.right() - arrowWidth + 1, box.top(), arrowWidth, box.height())
                : QRect(box.left() + border, box.top() + border,
                        box.width() - arrowWidth - 2 * border, box.height() - 2 * border);
        return visualRect(option->direction, box, rect);
    }
};

// Refuses, whole, any edit that would make the text longer than the limit:
// a text cut at the limit could change its meaning ("20", blanks and a letter
// beyond the cut would become a valid 20).
class LengthLimit : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        return text.size() > textBoxLengthLimit ? Invalid : Acceptable;
    }
};

// The validator refuses, but only after Qt has inserted the text, kept every
// character for undo and laid the line out: tens of milliseconds for a large
// paste. A paste or drop that would make the text too long is refused here
// before any of that.
class TextBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste) &&
            wouldBeTooLong(QGuiApplication::clipboard()->text())) {
            refuse();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // The middle button pastes the X selection.
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection() &&
            wouldBeTooLong(QGuiApplication::clipboard()->text(QClipboard::Selection))) {
            refuse();
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void dropEvent(QDropEvent* event) override {
        if (event->mimeData()->hasText() && wouldBeTooLong(event->mimeData()->text())) {
            refuse();
            event->ignore();
            return;
        }
        QLineEdit::dropEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            paste->disconnect();
            QObject::connect(paste, &QAction::triggered, this, [this] {
                if (wouldBeTooLong(QGuiApplication::clipboard()->text()))
                    refuse();
                else
                    this->paste();
            });
        }
        menu->popup(event->globalPos());
    }

private:
    bool wouldBeTooLong(const QString& inserted) const {
        return text().size() - selectedText().size() + inserted.size() > textBoxLengthLimit;
    }
    void refuse() { emit inputRejected(); }
};

// Qt makes the option buttons of a window one Tab stop: whichever takes the
// focus takes the others' Tab focus away. Every option stays a Tab stop here.
// The arrow keys move between them and mark the one they move to, as desktop
// radio groups do; Qt's mark nothing while nothing is marked yet.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QRadioButton::focusInEvent(event);
        keepEveryOptionATabStop();
    }
    void checkStateSet() override {
        QRadioButton::checkStateSet();
        keepEveryOptionATabStop();
    }
    void nextCheckState() override {
        QRadioButton::nextCheckState();
        keepEveryOptionATabStop();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
        if (!forward && !back) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        // In the order they were made, which is the tab order.
        const QList<QRadioButton*> options = siblings();
        const auto count = options.size();
        QRadioButton* next = options[(options.indexOf(this) + (forward ? 1 : count - 1)) % count];
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        next->setChecked(true);
        event->accept();
    }

private:
    QList<QRadioButton*> siblings() const {
        return parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    }
    void keepEveryOptionATabStop() {
        for (auto* option : siblings())
            option->setFocusPolicy(Qt::FocusPolicy(option->focusPolicy() | Qt::TabFocus));
    }
};

QLineEdit* createTextBox(const QString& text, QWidget* window) {
    auto* edit = new TextBox(text, window);
    // One past the limit, so that the box itself never cuts an edit short and
    // the validator sees, and refuses, every edit that is too long; the box
    // still never holds more than this, whatever is typed.
    edit->setMaxLength(textBoxLengthLimit + 1);
    edit->setValidator(new LengthLimit(edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [] { QApplication::beep(); });
    return edit;
}

QWidget* createControl(const ControlRow& row, QWidget* window) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, window);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::TextBox:
        return createTextBox(text, window);
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(window);
        combo->setEditable(true);
        // Nothing the user types may add to the list or reorder it, and no
        // completer may turn a typed text into a different code.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setDuplicatesEnabled(false);
        combo->setEditText(text);
        // The window owns the style, so it outlives the combo box.
        auto* style = new TypeBoxStyle;
        style->setParent(window);
        combo->setStyle(style);
        return combo;
    }
    case ControlKind::OptionButton:
        return new OptionButton(text, window);
    case ControlKind::CommandButton: {
        auto* button = new QPushButton(text, window);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    }
    return nullptr;
}

// A client area moved just enough that it, with its frame, lies inside the
// available area of the screen it is on.
QRect keptOnScreen(const QRect& client, const QMargins& frame) {
    const QScreen* screen = QGuiApplication::screenAt(client.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return client;
    const QRect outer = client.marginsAdded(frame);
    return client.translated(placedInside(outer, screen->availableGeometry()).topLeft() -
                             outer.topLeft());
}

QAccessibleInterface* accessibleWindow(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::ScreenWindow") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

QStringList screenFontFamilies() {
    // SimSun where it is installed, else a Song face of the same design whose
    // Latin letters are half-width like SimSun's and tell "l" from "1", "O"
    // from "0" and "--" from a long dash; the face before it as a last resort.
    return {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("HanaMinA"),
            QStringLiteral("AR PL SungtiL GB"), QStringLiteral("AR PL UMing CN")};
}

std::optional<QString> missingFontWarning() {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : screenFontFamilies()) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return std::nullopt;
    }
    return QStringLiteral("bore-depth: none of the faces the screens are drawn in (%1) is "
                          "installed, so texts may not fit their boxes; install the Debian "
                          "package fonts-hanazono.")
        .arg(screenFontFamilies().join(QStringLiteral(", ")));
}

QRect placedInside(const QRect& window, const QRect& area) {
    if (area.isEmpty() || area.contains(window))
        return window;
    if (window.width() > area.width() || window.height() > area.height())
        return QRect(area.topLeft(), window.size());
    QRect moved = window;
    if (moved.right() > area.right())
        moved.moveRight(area.right());
    if (moved.bottom() > area.bottom())
        moved.moveBottom(area.bottom());
    if (moved.left() < area.left())
        moved.moveLeft(area.left());
    if (moved.top() < area.top())
        moved.moveTop(area.top());
    return moved;
}

void registerAccessibleWindows() {
    QAccessible::installFactory(accessibleWindow);
}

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
    // place the frame instead.
    const QRect specified(pixels(frame.left), pixels(frame.top), pixels(frame.width),
                          pixels(frame.height));
    // At a large scale on a small screen the fixed place would put part of
    // the window off the screen. Its frame is not known yet.
    setGeometry(keptOnScreen(specified, QMargins()));
}

bool ScreenWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !m_frameKept)
        keepFrameOnScreen();
    return handled;
}

void ScreenWindow::keepFrameOnScreen() {
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        return;
    // At a fractional scale Qt rounds the frame, and the place, to whole
    // logical pixels: a frame 5 device pixels high is 3 at 150 %, not 3.33.
    const qreal scale = devicePixelRatioF();
    if (scale != std::floor(scale))
        frame += QMargins(1, 1, 1, 1);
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
        control->setGeometry(pixels(row->left), pixels(row->top), pixels(row->width),
                             pixels(row->height));
        control->setFont(fontFor(row->font));
        // Labels and buttons are spoken by their text unless the layout says otherwise.
        if (row->accessibleName)
            control->setAccessibleName(QString::fromUtf8(row->accessibleName));
        if (row->accessibleDescription)
            control->setAccessibleDescription(QString::fromUtf8(row->accessibleDescription));
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        else
            first = control;
        previous = control;
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    return window;
}

QObject* ControlFinder::find(const char* name) const {
    return m_window.findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void ControlFinder::fail(const char* name, const char* kind, const QObject* found) const {
    if (found)
        qFatal("Screen %s: control %s is a %s, not a %s", m_layout.name, name,
               found->metaObject()->className(), kind);
    qFatal("Screen %s: its layout has no control %s (a %s)", m_layout.name, name, kind);
}

void showWarning(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Warning"), message, QMessageBox::Ok,
                    parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

Screen::Screen(Program& program, const ScreenLayout& layout)
    : m_program(program)
    , m_layout(layout) {}

Screen::~Screen() {
    delete m_window.data();
}

void Screen::load() {
    if (isLoaded())
        return;
    m_window = buildScreenWindow(m_layout);
    QObject::connect(m_window, &ScreenWindow::closeBoxPressed, m_window, [this] { close(); });
    bindControls(*m_window);
    onLoad();
    describe();
}

void Screen::describe() {
    if (!isLoaded())
        return;
    const ControlFinder find(*m_window, m_layout);
    QStringList parts;
    for (const char* name : m_layout.describedBy) {
        // A heading's colon is for the eye; read out, it is only a pause.
        QString text = find.get<QLabel>(name).text().trimmed();
        while (text.endsWith(QChar(u'\uFF1A')) || text.endsWith(QChar(u':')))
            text.chop(1);
        if (!text.isEmpty())
            parts << text.trimmed();
    }
    m_window->setAccessibleDescription(parts.join(QChar(u' ')));
}

void Screen::show() {
    load();
    // Brought to the front means visible, even if the user minimised it.
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void Screen::close() {
    if (!isLoaded())
        return;
    ScreenWindow* window = m_window;
    m_window = nullptr;
    // Hiding moves the focus out of the window, and an editable combo box
    // reports a typed item on focus-out: no handler may run for a window that
    // is going away.
    window->blockSignals(true);
    for (QObject* child : window->findChildren<QObject*>())
        child->blockSignals(true);
    releaseControls();
    window->hide();
    // A handler may close its own screen while one of the window's buttons is
    // still emitting; the window goes once that event is done.
    window->deleteLater();
    m_program.screenClosed();
}

} // namespace ui
