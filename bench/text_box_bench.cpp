// How long a temperature box takes to handle one key press and repaint when
// it is full, for several lengths: the figures behind the boxes' limit.
// Run it on a real display (xcb) for figures that include drawing.
// Usage: text_box_bench [length ...]

#include "screen_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/resource.h>

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    std::vector<int> lengths;
    for (int i = 1; i < argc; ++i)
        lengths.push_back(std::atoi(argv[i]));
    if (lengths.empty())
        lengths = {1000, 10000, 20000, 50000, 100000, 200000};

    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(136, 56, 121, 25);
    window.resize(312, 213);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::printf("%10s %14s %14s %14s\n", "length", "key median ms", "key worst ms",
                "idle CPU %");
    for (const int length : lengths) {
        edit->setMaxLength(length + 1);
        edit->setText(QString(length, QLatin1Char('2')));
        edit->setFocus();
        edit->end(false);
        std::vector<double> ms;
        for (int i = 0; i < 21; ++i) {
            const auto start = std::chrono::steady_clock::now();
            QTest::keyClick(edit, i % 2 ? Qt::Key_Backspace : Qt::Key_5);
            edit->repaint();
            QCoreApplication::processEvents();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::ranges::sort(ms);
        // With nothing happening, only the blinking cursor repaints the box.
        const double cpuBefore = cpuSeconds();
        QTest::qWait(3000);
        const double idle = (cpuSeconds() - cpuBefore) / 3.0 * 100;
        std::printf("%10d %14.2f %14.2f %14.1f\n", length, ms[ms.size() / 2], ms.back(), idle);
    }

    // The real input screen refuses a paste beyond its limit whole: how long
    // a 10 MB paste takes to be refused, and a key press after it.
    ui::Program program(QLocale::c());
    if (!test::openInputScreen(program, QStringLiteral("Q8VZ106011")))
        return 1;
    auto* box = test::child<QLineEdit>(program.inputForm, "Text1");
    box->setFocus();
    QGuiApplication::clipboard()->setText(QString(10 * 1024 * 1024, QLatin1Char('2')));
    const auto pasted = std::chrono::steady_clock::now();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    box->repaint();
    QCoreApplication::processEvents();
    const auto refused = std::chrono::steady_clock::now();
    QTest::keyClick(box, Qt::Key_5);
    box->repaint();
    QCoreApplication::processEvents();
    const auto answered = std::chrono::steady_clock::now();
    std::printf("10 MB paste refused in %.2f ms (box holds %lld characters); next key in %.2f ms\n",
                std::chrono::duration<double, std::milli>(refused - pasted).count(),
                static_cast<long long>(box->text().size()),
                std::chrono::duration<double, std::milli>(answered - refused).count());
    return 0;
}
