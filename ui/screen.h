#pragma once

// The screen model. A Screen is a plain object that lives for the whole run
// and keeps its fields; its window and controls exist only while it is loaded.
// Load builds the window from the screen's layout and runs the Load handler,
// close destroys the window again, whether a handler or the title bar's close
// box asks for it.

#include "ui/screen_flow.h"
#include "ui/screen_layout.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <string_view>

class QLineEdit;

namespace ui {

// A text of the core, UTF-8, as Qt holds it.
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class ScreenWindow;

// Hands a screen the controls it binds in its freshly built window. A control
// the layout lacks, or one of another kind, stops the program with the
// screen's and the control's name: going on would only crash later, in some
// handler, far from the cause.
class ControlFinder {
public:
    ControlFinder(QWidget& window, const ScreenLayout& layout)
        : m_window(window)
        , m_layout(layout) {}

    template <typename Control> Control& get(const char* name) const {
        QObject* found = find(name);
        auto* control = qobject_cast<Control*>(found);
        if (!control)
            fail(name, Control::staticMetaObject.className(), found);
        return *control;
    }

private:
    QObject* find(const char* name) const;
    [[noreturn]] void fail(const char* name, const char* kind, const QObject* found) const;

    QWidget& m_window;
    const ScreenLayout& m_layout;
};

// The program's one kind of message: a modal box titled "Warning".
void showWarning(QWidget* parent, const QString& message);
// After a warning about what box holds: the focus goes there, with its text
// selected, so that the user types the mended value over it at once.
void focusToMend(QLineEdit& box);

class Screen {
public:
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool isLoaded() const { return !m_window.isNull(); }
    QWidget* window() const;
    const char* name() const { return m_layout.name; }
    const ScreenLayout& layout() const { return m_layout; }

    void load();
    void show();
    void close();

protected:
    Screen(ScreenFlow& flow, const ScreenLayout& layout);

    // Where a handler goes on to another screen.
    ScreenFlow& flow() const { return m_flow; }

    virtual void onLoad() {}

    // Tells a screen reader which screen this is, from the texts of the
    // labels the layout names; a screen whose labels change calls it again.
    void describe();

private:
    // Implemented once, by ScreenWith: takes the controls of a freshly built
    // window, and forgets them when the window goes.
    virtual void bindControls(QWidget& window) = 0;
    virtual void releaseControls() = 0;

    ScreenFlow& m_flow;
    const ScreenLayout& m_layout;
    QPointer<ScreenWindow> m_window;
};

// A screen whose controls live in one struct that exists exactly while its
// window does. bind() finds them and connects the handlers.
template <typename Controls> class ScreenWith : public Screen {
protected:
    using Screen::Screen;

    // Only while the screen is loaded: handlers of a closed window never run.
    Controls& controls() {
        Q_ASSERT(m_controls);
        return *m_controls;
    }
    const Controls& controls() const {
        Q_ASSERT(m_controls);
        return *m_controls;
    }

private:
    virtual Controls bind(const ControlFinder& find, QWidget& window) = 0;

    void bindControls(QWidget& window) final {
        m_controls.emplace(bind(ControlFinder(window, layout()), window));
    }
    void releaseControls() final { m_controls.reset(); }

    std::optional<Controls> m_controls;
};

} // namespace ui
