#pragma once

// Where a window goes on the screen: the layout's place, moved only as far
// as it takes to keep the whole window, frame and all, on the screen.

#include <QMargins>
#include <QRect>

class QWidget;

namespace ui {

// A window's client area moved just enough to lie inside area, keeping its
// size; one larger than the area goes to its top-left corner.
QRect placedInside(const QRect& window, const QRect& area);

// A client area moved just enough that it, with its frame, lies inside the
// available area of the screen it is on.
QRect keptOnScreen(const QRect& client, const QMargins& frame);

// The frame the window system has drawn around a shown window's client area,
// in logical pixels rounded up; at least what Qt reckons it to be.
QMargins drawnFrame(const QWidget& window);

} // namespace ui
