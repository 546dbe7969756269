#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class QEvent;
class QWidget;

namespace ui {

// A screen that moves on opens the next window and closes its own, but the
// window system gives the next window the keyboard only once it has it on
// the screen (on X, once the window manager has mapped and focused it).
// Keys typed in between, such as the first letter of a code typed at once
// after a click, come to the closed window, or on X to no window at all once
// it has gone from the screen. So the closed window stays up, silent, until
// the next one is active; every key the window system gives it meanwhile is
// kept, and handed to the next window once that has the focus, in the order
// typed, as if typed then: the first letter replaces the type box's prompt
// as the rest do. Then, or after a moment at most, the closed one is hidden,
// and deleted a moment later with the hand-off (at once if the next window
// goes first).
class KeyHandOff : public QObject {
    Q_OBJECT
public:
    // Takes closing, which nothing else may own; parent deletes both if the
    // hand-off has not ended before it.
    KeyHandOff(QWidget& closing, QWidget& next, QObject* parent);
    ~KeyHandOff() override;
    KeyHandOff(const KeyHandOff&) = delete;
    KeyHandOff& operator=(const KeyHandOff&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isIn(const QWidget* window, const QObject* object) const;
    void handTo(QWidget& window, QEvent& event);
    // Hands the kept keys to the next window, and hides the closed one.
    void handOver();
    void end();

    QPointer<QWidget> m_closing;
    QPointer<QWidget> m_next;
    std::vector<std::unique_ptr<QEvent>> m_kept;
    QTimer m_limit;
    bool m_handOverQueued = false;
    bool m_handedOver = false;
    bool m_handingOver = false;
};

} // namespace ui
