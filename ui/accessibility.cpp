#include "ui/accessibility.h"

#include "ui/qt_mends/accessible_text_field.h"
#include "ui/text_field.h"
#include "ui/screen_window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>


namespace ui {
namespace {

QAccessibleInterface* accessibleWindow(const QString&, QObject* object) {
    // Qt asks for the object's own class first, so these types answer before
    // any factory of their base classes would.
    if (auto* window = qobject_cast<ScreenWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto* field = qobject_cast<TextField*>(object))
        return createAccessibleTextField(field);
    return nullptr;
}

} // namespace

void registerAccessibleInterfaces() {
    QAccessible::installFactory(accessibleWindow);
}

QString screenDescription(const QStringList& labelTexts) {
    QStringList parts;
    for (QString text : labelTexts) {
        text = text.trimmed();
        while (text.endsWith(QChar(u'\uFF1A')) || text.endsWith(QChar(u':')))
            text.chop(1);
        text = text.trimmed();
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QChar(u' '));
}

ActiveWindowAnnouncer::ActiveWindowAnnouncer(QObject* parent)
    : QObject(parent) {
    QAccessible::installActivationObserver(this);
}

ActiveWindowAnnouncer::~ActiveWindowAnnouncer() {
    QAccessible::removeActivationObserver(this);
}

void ActiveWindowAnnouncer::accessibilityActiveChanged(bool active) {
    // Called before the bridge is ready to send anything.
    if (active)
        QMetaObject::invokeMethod(this, &ActiveWindowAnnouncer::announce, Qt::QueuedConnection);
}

void ActiveWindowAnnouncer::announce() {
    auto* window = qobject_cast<ScreenWindow*>(QApplication::activeWindow());
    if (!window)
        return;
    // A screen reader presents the window, with its description, on a change
    // of its state to active, then the control that has the focus.
    QAccessible::State activated;
    activated.active = true;
    QAccessibleStateChangeEvent windowUp(window, activated);
    QAccessible::updateAccessibility(&windowUp);
    if (QWidget* focused = window->focusWidget()) {
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace ui
