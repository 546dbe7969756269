#include "ui/held_keys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ui {

bool pressesAButton(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

HeldKeyFilter::HeldKeyFilter(QObject* parent)
    : QObject(parent)
    // Qt on Windows makes its repeats itself, always marked, and stamps an
    // event with the time Qt handled it: a release given and the press that
    // follows it (MissedKeyRelease) may share a millisecond.
    , m_pairsShareTime(QGuiApplication::platformName() != QLatin1String("windows")) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!pressesAButton(key->key()))
        return QObject::eventFilter(watched, event);
    // An event is seen once for the window and again for each widget it is
    // handed to; a time of 0 is an event made without one, as tests make.
    if (event->type() == QEvent::KeyRelease) {
        m_releasedKey = key->key();
        m_releasedAt = key->timestamp();
        return QObject::eventFilter(watched, event);
    }
    const bool pairedWithRelease = m_pairsShareTime && key->timestamp() != 0 &&
                                   key->key() == m_releasedKey && key->timestamp() == m_releasedAt;
    if (key->isAutoRepeat() || pairedWithRelease)
        return true;
    return QObject::eventFilter(watched, event);
}

bool MissedKeyRelease::nativeEventFilter([[maybe_unused]] const QByteArray& eventType,
                                         [[maybe_unused]] void* message,
                                         [[maybe_unused]] qintptr* result) {
#ifdef Q_OS_WIN
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    constexpr LPARAM previouslyDown = LPARAM(1) << 30;
    const bool buttonKey = msg.wParam == VK_RETURN || msg.wParam == VK_SPACE;
    if (msg.message == WM_KEYDOWN && buttonKey && !(msg.lParam & previouslyDown)) {
        // The release of this key as Windows would send it: repeat count 1,
        // the same scan code and extended-key bit, previously down, going up.
        // Qt ignores a release it holds no press for.
        const LPARAM release = (msg.lParam & 0x01FF0000) | 1 | previouslyDown | (LPARAM(1) << 31);
        SendMessageW(msg.hwnd, WM_KEYUP, msg.wParam, release);
    }
#endif
    return false;
}

} // namespace ui
