#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QEvent;

namespace ui {

// The keys that press a button, Enter, the keypad's Enter and Space: one
// press presses one button once, however long the key is held. The focused
// OK or Return takes the first press (CommandButton); what the keyboard
// repeats while the key is down goes to whatever has the focus by then: the
// Return of the result screen that the OK just opened, the OK of the
// warning it raised, or the type box. So no repeated press of these keys
// reaches any widget of the program; a button that acts on a key's release,
// as a warning's OK does on Space's, is pressed by no release whose press
// it never had.
//
// Qt marks a press as repeated from what it can tell of the window system's
// events. On X, a held key comes as a release and a press at one server time
// for each repeat, and Qt marks a pair only when the press has reached it
// along with the release: under load, or as often as not under Xvfb, the
// pair comes apart and both pass for a user's own. So a press of the key at
// the very time of its last release is a repeat too (but on Windows).
// Enter, the keypad's Enter and Space: the keys that press a focused button.
bool pressesAButton(int key);

class HeldKeyFilter : public QObject {
    Q_OBJECT
public:
    // Filters every event of the application while it lives.
    explicit HeldKeyFilter(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_pairsShareTime = false;
    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
};

// Qt on Windows takes a press for a repeat when it holds no release of that
// key since its last press, not from what Windows says of the key, and under
// Wine the release of a key that closes a window never reaches it: the next
// press, on the next screen, would press nothing. Windows marks a first
// press (bit 30 of the message, "previous key state", clear); before such a
// press of Enter or Space, Qt is given the release it missed. Elsewhere this
// does nothing.
class MissedKeyRelease : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

} // namespace ui
