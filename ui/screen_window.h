#pragma once

// A screen's window built from its layout: its frame, its fixed place kept on
// the screen (ui/window_placement.h), its icon, and every control named,
// placed and in tab order.

#include "ui/screen_layout.h"

#include <QRect>
#include <QWidget>

class QCloseEvent;

namespace ui {

// The top-level window of a loaded screen.
class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScreenWindow(const WindowFrame& frame);

signals:
    void closeBoxPressed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The window manager's frame is known only once the window is up; until
    // then only the client area could be kept on the screen.
    void keepFrameOnScreen();
    bool m_frameKept = false;
};

// Builds the window of a layout with all its controls, each named as in the
// layout. A buddy the layout lacks stops the program with the screen's and
// the control's name.
ScreenWindow* buildScreenWindow(const ScreenLayout& layout);

} // namespace ui
