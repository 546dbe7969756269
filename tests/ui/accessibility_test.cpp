// What a screen reader is told beyond the widgets' own texts: each screen's
// window is presented as a window, and when Qt joins the accessibility bus
// after a window came up, that window is announced once, as if it had just
// come up.

#include "screen_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

using namespace test;

namespace {

struct Heard {
    QAccessible::Event type;
    QObject* object;
    bool becameActive;
};

// Qt takes a plain function as the handler of every accessibility event.
std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

void record(QAccessibleEvent* event) {
    bool becameActive = false;
    if (event->type() == QAccessible::StateChanged)
        becameActive = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active;
    heard().push_back({event->type(), event->object(), becameActive});
}

// As the platform's bridge does when a screen reader appears or goes: the
// switch QAccessible::isActive() reads, and the observers told.
[[nodiscard]] bool setAccessibilityActive(bool active) {
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    DRIVER_CHECK(platform);
    platform->setActive(active);
    return true;
}

// The announcements of a window: its change to active, each followed by the
// focus of its focused control.
int announcementsOf(const QWidget* window) {
    int count = 0;
    const auto& events = heard();
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        if (events[i].object == window && events[i].becameActive &&
            events[i + 1].type == QAccessible::Focus &&
            events[i + 1].object == window->focusWidget())
            ++count;
    }
    return count;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        QVERIFY(setAccessibilityActive(false));
        QAccessible::installUpdateHandler(nullptr);
        heard().clear();
        QCOMPARE(liveTopLevels(), QStringList());
    }

    // Orca lists a window under its frame role with the window's caption;
    // an anonymous pane would be skipped when the user asks where they are.
    void everyScreenWindowIsPresentedAsAWindow() {
        ui::Program program(QLocale::c());
        for (ui::Screen* screen : program.screens()) {
            screen->show();
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(screen->window());
            QVERIFY2(accessible, screen->name());
            QVERIFY2(accessible->role() == QAccessible::Window, screen->name());
            QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("calculation program"));
            screen->close();
        }
    }

    // A program started before the screen reader: its window was up and
    // active before anyone listened.
    void activeWindowIsAnnouncedOnceWhenAccessibilityBecomesActive() {
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        QWidget* window = program.calculateToolSel.window();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, 30000);
        QVERIFY(!QAccessible::isActive());
        QAccessible::installUpdateHandler(record);

        QVERIFY(setAccessibilityActive(true));
        QTRY_COMPARE(announcementsOf(window), 1);
        // Said once: nothing repeats it while accessibility stays on.
        QTest::qWait(200);
        QCOMPARE(announcementsOf(window), 1);
        QCOMPARE(announcementsOf(program.calculateToolInfo.window()), 0);
    }

    void nothingIsAnnouncedWhenAccessibilityGoesOff() {
        ui::Program program(QLocale::c());
        QVERIFY(openSeriesScreen(program));
        QWidget* window = program.calculateToolSel.window();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, 30000);
        QVERIFY(setAccessibilityActive(true));
        QCoreApplication::processEvents();
        QAccessible::installUpdateHandler(record);

        QVERIFY(setAccessibilityActive(false));
        // Events are not delivered while off; on again, only the new
        // activation's announcement is heard.
        QCoreApplication::processEvents();
        QVERIFY(setAccessibilityActive(true));
        QTRY_COMPARE(announcementsOf(window), 1);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
