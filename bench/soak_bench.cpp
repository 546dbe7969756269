// Walks 10,000 whole passes through the screens in one process and reports
// the resident memory before and after and the median time of one pass.
// Fails if the resident memory grew by more than 1 MB.
// Usage: soak_bench [passes]

#include "screen_driver.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {

// Resident set size in KiB, or -1 where /proc is not there.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = -1;
    if (!(statm >> pages >> resident))
        return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The offscreen platform warns on every raise(); that is not news here.
void quietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietRaise);
    QApplication app(argc, argv);
    const int passes = argc > 1 ? std::atoi(argv[1]) : 10000;

    ui::Program program(QLocale::c());
    program.start();
    const long atStart = residentKiB();
    // The first pass loads what every later pass shares: fonts, style, icons.
    const auto kinds = test::variedPasses();
    for (const test::Pass& pass : kinds)
        if (!test::walkPass(program, pass))
            return 1;
    const long before = residentKiB();

    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(passes));
    for (int number = 0; number < passes; ++number) {
        const test::Pass& pass = kinds[static_cast<std::size_t>(number) % kinds.size()];
        const auto start = std::chrono::steady_clock::now();
        const QString depth = test::walkPass(program, pass).value_or("<no depth>");
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        if (depth != QLatin1String(pass.depth)) {
            std::printf("pass %d (%s) showed %s\n", number, qPrintable(test::describe(pass)),
                        qPrintable(depth));
            return 1;
        }
    }
    const long after = residentKiB();
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());

    std::printf("passes: %d\n", passes);
    std::printf("resident memory at start: %ld KiB\n", atStart);
    std::printf("resident memory after the first passes: %ld KiB\n", before);
    std::printf("resident memory after %d more passes: %ld KiB (growth %ld KiB)\n", passes, after,
                after - before);
    std::printf("median pass: %.0f us\n", micros[micros.size() / 2]);
    return after - before > 1024 ? 1 : 0;
}
