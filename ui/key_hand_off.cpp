#include "ui/key_hand_off.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

bool isKeyboardInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

KeyHandOff::KeyHandOff(QWidget& closing, QWidget& next, QObject* parent)
    : QObject(parent)
    , m_closing(&closing)
    , m_next(&next) {
    // Long past any window manager's moment, short enough that a window
    // that never becomes active (the user's focus rules may forbid it)
    // leaves the closed one on the screen for no time worth seeing.
    constexpr int limitMs = 2000;
    m_limit.setSingleShot(true);
    QObject::connect(&m_limit, &QTimer::timeout, this, &KeyHandOff::handOver);
    m_limit.start(limitMs);
    QObject::connect(&next, &QObject::destroyed, this, &KeyHandOff::end);
    QCoreApplication::instance()->installEventFilter(this);
}

KeyHandOff::~KeyHandOff() {
    delete m_closing.data();
}

bool KeyHandOff::eventFilter(QObject* watched, QEvent* event) {
    if (!m_next || m_handingOver)
        return QObject::eventFilter(watched, event);
    if (m_handedOver) {
        // Keys the window system gave the closed window before it went from
        // the screen, still on their way.
        if (isKeyboardInput(event) && isIn(m_closing, watched)) {
            handTo(*m_next, *event);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    if (watched == m_next.data() && type == QEvent::WindowActivate && !m_handOverQueued) {
        // Queued before the focus the activation gives: a box the focus
        // enters selects its text at the first key it is handed.
        m_handOverQueued = true;
        QMetaObject::invokeMethod(this, &KeyHandOff::handOver, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
    if (watched == m_next.data() && type == QEvent::Hide) {
        QMetaObject::invokeMethod(this, &KeyHandOff::end, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
    if (!isKeyboardInput(event))
        return QObject::eventFilter(watched, event);
    // Windows gives the next window its keys before Qt has handled its
    // activation: they wait too. Once it has the keyboard, its keys wait
    // only behind kept ones.
    const bool toNext = isIn(m_next, watched);
    if (!isIn(m_closing, watched) && !toNext)
        return QObject::eventFilter(watched, event);
    if (toNext && m_kept.empty() && QApplication::activeWindow() == m_next.data())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride)
        event->accept(); // taken by the focus widget: no shortcut of the closed window acts
    else
        m_kept.emplace_back(event->clone());
    return true;
}

bool KeyHandOff::isIn(const QWidget* window, const QObject* object) const {
    if (!window || !object)
        return false;
    if (object == window->windowHandle())
        return true;
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && (widget == window || window->isAncestorOf(widget));
}

void KeyHandOff::handTo(QWidget& window, QEvent& event) {
    if (event.type() == QEvent::ShortcutOverride) {
        // Taken by the focus widget: no shortcut of the closed window acts.
        event.accept();
        return;
    }
    // A key to the window itself, which hands it to its focus widget as it
    // does the window system's keys; an input method's text to that widget,
    // as the input method does.
    QObject* receiver = event.type() == QEvent::InputMethod
                            ? static_cast<QObject*>(window.focusWidget())
                            : static_cast<QObject*>(window.windowHandle());
    m_handingOver = true;
    if (receiver)
        QCoreApplication::sendEvent(receiver, &event);
    m_handingOver = false;
}

void KeyHandOff::handOver() {
    if (m_handedOver)
        return;
    m_handedOver = true;
    for (const std::unique_ptr<QEvent>& event : m_kept) {
        if (!m_next)
            break;
        handTo(*m_next, *event);
    }
    m_kept.clear();
    if (m_closing)
        m_closing->hide();
    // Keys the window system gave the closed window before it was hidden may
    // still be on their way: the hand-off waits a moment for them.
    constexpr int stragglersMs = 500;
    QObject::disconnect(&m_limit, nullptr, this, nullptr);
    QObject::connect(&m_limit, &QTimer::timeout, this, &KeyHandOff::end);
    m_limit.start(stragglersMs);
}

void KeyHandOff::end() {
    m_limit.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    m_next = nullptr;
    if (m_closing)
        m_closing->hide();
    deleteLater();
}

} // namespace ui
