#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QThread>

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
        QThread::msleep(10 * attempt);
    }
    qWarning("The clipboard stayed busy; \"%s\" was not copied.", qPrintable(text));
    return false;
}

} // namespace ui
