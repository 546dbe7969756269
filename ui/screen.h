#pragma once

// The screen model. A Screen is a plain object that lives for the whole run
// and keeps its fields; its window and controls exist only while it is loaded.
// Load builds the window from the screen's layout and runs the Load handler,
// close destroys the window again, whether a handler or the title bar's close
// box asks for it.

#include "ui/screen_layout.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QCloseEvent;

namespace ui {

class Program;

// The top-level window of a loaded screen.
class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScreenWindow(const WindowFrame& frame);

signals:
    void closeBoxPressed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Lets assistive technology present the screens' windows as windows (frames)
// rather than as anonymous panes. Call once, after the application exists.
void registerAccessibleWindows();

// Builds the window of a layout with all its controls, each named as in the layout.
ScreenWindow* buildScreenWindow(const ScreenLayout& layout);

// The program's one kind of message: a modal box titled "Warning".
void showWarning(QWidget* parent, const QString& message);

class Screen {
public:
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool isLoaded() const { return !m_window.isNull(); }
    QWidget* window() const { return m_window; }

    void load();
    void show();
    void close();

protected:
    Screen(Program& program, const ScreenLayout& layout);

    Program& program() const { return m_program; }

    // Picks the controls out of a freshly built window and connects the handlers.
    virtual void bindControls(QWidget& window) = 0;
    // Forgets the controls of a window that is going away.
    virtual void releaseControls() = 0;
    virtual void onLoad() {}

    template <typename Control> Control* control(QWidget& window, const char* name) const {
        return window.findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

private:
    Program& m_program;
    const ScreenLayout& m_layout;
    QPointer<ScreenWindow> m_window;
};

} // namespace ui
