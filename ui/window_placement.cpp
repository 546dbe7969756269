#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

#ifdef Q_OS_WIN
#define NOMINMAX
#include <windows.h>
#endif

namespace ui {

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

QMargins drawnFrame(const QWidget& window) {
    QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
#ifdef Q_OS_WIN
    // Qt works the frame out from the window's style; where Windows draws it
    // thicker than that (Wine does at 150 %), the frame as drawn counts.
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    if (GetWindowRect(handle, &outer) && GetClientRect(handle, &client) &&
        ClientToScreen(handle, &origin)) {
        const qreal scale = window.devicePixelRatioF();
        const auto logical = [scale](LONG pixels) {
            return pixels > 0 ? int(std::ceil(qreal(pixels) / scale)) : 0;
        };
        frame = frame | QMargins(logical(origin.x - outer.left), logical(origin.y - outer.top),
                                 logical(outer.right - origin.x - client.right),
                                 logical(outer.bottom - origin.y - client.bottom));
    }
#endif
    if (frame.isNull())
        return frame;
    // At a fractional scale Qt rounds the frame, and the place, to whole
    // logical pixels: a frame 5 device pixels high is 3 at 150 %, not 3.33.
    const qreal scale = window.devicePixelRatioF();
    if (scale != std::floor(scale))
        frame += QMargins(1, 1, 1, 1);
    return frame;
}

} // namespace ui
