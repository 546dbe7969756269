#include "ui/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QTimer>

namespace ui {

bool copyToClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // About half a second in all, a tenth of it at first.
    constexpr int attempts = 10;
    for (int attempt = 1;; ++attempt) {
        clipboard->setText(text);
        // Qt says nothing when Windows refuses it, but holds no text then.
        if (clipboard->text() == text)
            return true;
        if (attempt == attempts)
            break;
        // With this program's events handled meanwhile, but the user's: the
        // program that holds the clipboard may be waiting on this one, to
        // have what it copied before rendered.
        QEventLoop wait;
        QTimer::singleShot(10 * attempt, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    qWarning("The clipboard stayed busy; \"%s\" was not copied.", qPrintable(text));
    // As a refused paste does: the user must not believe the depth copied.
    QApplication::beep();
    return false;
}

} // namespace ui
