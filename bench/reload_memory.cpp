// Memory kept by reloading the widget: the resident set after one reload,
// after a hundred more and after another hundred, each reload followed by the
// deletions it left for the event loop; then once more after the C library has
// given its free heap back (what remains is what is really held). Prints the
// figures; asserts nothing.
//
//   bench_reload_memory [reloads]      (offscreen unless QT_QPA_PLATFORM is set)
#include "platform/Services.h"
#include "platform/Session.h"
#include "tests/support/session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void reloadTimes(Application& app, int n) {
    for (int i = 0; i < n; ++i) {
        app.reload();
        settle();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program itself starts.
    platform::releaseLargeBlocksPromptly();
    QApplication qapp(argc, argv);
    const int reloads = argc > 1 ? std::atoi(argv[1]) : 100;

    // A private settings file and doubles so no box or sound leaves the
    // process; the program's real run-time files when the build made them
    // (their pictures are what a reload loads again), else the session's own.
    testing::Session session;
    const QString buildRoot = QCoreApplication::applicationDirPath() + "/..";
    const bool realFiles = QFile::exists(buildRoot + "/Resources/images/Quorvane.png");
    if (realFiles)
        platform::setProgramFolder(QDir(buildRoot).canonicalPath().toStdString());
    std::printf("run-time files:                    %s\n",
                realFiles ? "the build's" : "small stand-ins (the build made none)");

    Application& app = session.start();
    settle();
    const long afterStart = residentKiB();

    reloadTimes(app, 1);
    const long afterOne = residentKiB();

    QElapsedTimer clock;
    clock.start();
    reloadTimes(app, reloads);
    const double ms = clock.nsecsElapsed() / 1e6;
    const long afterMany = residentKiB();
    reloadTimes(app, reloads);
    const long afterTwice = residentKiB();
    malloc_trim(0);
    const long trimmed = residentKiB();

    auto perReload = [reloads](long grown) { return reloads ? double(grown) / reloads : 0.0; };
    std::printf("VmRSS after start:                 %ld KiB\n", afterStart);
    std::printf("VmRSS after 1 reload:              %ld KiB\n", afterOne);
    std::printf("VmRSS after %d more reloads:       %ld KiB (%+ld KiB, %.1f KiB a reload)\n",
                reloads, afterMany, afterMany - afterOne, perReload(afterMany - afterOne));
    std::printf("VmRSS after another %d reloads:    %ld KiB (%+ld KiB, %.1f KiB a reload)\n",
                reloads, afterTwice, afterTwice - afterMany, perReload(afterTwice - afterMany));
    std::printf("VmRSS with the free heap returned: %ld KiB (%+ld KiB against 1 reload)\n", trimmed,
                trimmed - afterOne);
    std::printf("time per reload:                   %.2f ms\n", reloads ? ms / reloads : 0.0);

    session.stop();
    return 0;
}
