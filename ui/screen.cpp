#include "ui/screen.h"

#include "ui/accessibility.h"
#include "ui/screen_window.h"
#include "ui/text_field.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace ui {
namespace {

// Selects the box's text once the box has the focus again with its window,
// then goes. Any other way the box next gets the focus (a click, a Tab)
// selects as it always does, and the watcher goes all the same.
class SelectAllOnReturn : public QObject {
    Q_OBJECT
public:
    explicit SelectAllOnReturn(TextField& box)
        : QObject(&box)
        , m_box(box) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_box && event->type() == QEvent::FocusIn) {
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
                m_box.selectAllOnceFocusIsTold();
            deleteLater();
        }
        return false;
    }

private:
    TextField& m_box;
};

// Hiding or destroying a window moves the focus out of it, and an editable
// combo box reports a typed item on focus-out: no handler may run for a
// window that is going away.
void silence(QWidget& window) {
    window.blockSignals(true);
    for (QObject* child : window.findChildren<QObject*>())
        child->blockSignals(true);
}

} // namespace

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

void focusToMend(QLineEdit& box) {
    box.setFocus(Qt::OtherFocusReason);
    if (box.hasFocus()) {
        box.selectAll();
        return;
    }
    // The box's window gets the focus back only once the window system has
    // made it active again. The text is selected after that, as a Tab does
    // it: selected before, it is said twice, once while the warning goes
    // and again with the focus.
    if (auto* field = qobject_cast<TextField*>(&box))
        new SelectAllOnReturn(*field);
}

Screen::Screen(ScreenFlow& flow, const ScreenLayout& layout)
    : m_flow(flow)
    , m_layout(layout) {}

QWidget* Screen::window() const {
    return m_window;
}

Screen::~Screen() {
    // The controls the handlers use are gone with the derived screen.
    if (m_window) {
        silence(*m_window);
        delete m_window.data();
    }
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
    QStringList texts;
    for (const char* name : m_layout.describedBy)
        texts << find.get<QLabel>(name).text();
    QWidget& described = m_layout.describes ? find.get<QWidget>(m_layout.describes) : *m_window;
    described.setAccessibleDescription(screenDescription(texts));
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
    silence(*window);
    releaseControls();
    m_flow.screenClosed(*window);
}

} // namespace ui

#include "screen.moc"
