#pragma once

// What the program tells assistive technology beyond what Qt's widgets say
// by themselves: that a screen's window is a window, which screen it is,
// which window is active when Qt joins the accessibility bus late, and a text
// field's text in the program's own account.

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>

namespace ui {

// Lets assistive technology present the screens' windows as windows (frames)
// rather than as anonymous panes, and read the text fields (TextField)
// through the program's account of their text. Call after the application
// exists; calling it again changes nothing.
void registerAccessibleInterfaces();

// A window's description from the texts of the labels that tell which screen
// it is: a heading's colon is for the eye and is left out.
QString screenDescription(const QStringList& labelTexts);

// Qt joins the accessibility bus some time after start, and a window that
// came up before would go unannounced until the user pressed a key. When
// accessibility becomes active this announces the active screen window once,
// as if it had just come up.
class ActiveWindowAnnouncer : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit ActiveWindowAnnouncer(QObject* parent = nullptr);
    ~ActiveWindowAnnouncer() override;

private:
    void accessibilityActiveChanged(bool active) override;
    void announce();
};

} // namespace ui
