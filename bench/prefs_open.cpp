// What opening the preferences window costs: the first opening after the
// start (its pages are built then, and the first text measured loads the
// fonts), and an opening after Close (the whole window loaded afresh, pages
// and all), with the real settings file in a temporary folder.
//   bench_prefs_open [rounds]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. The first opening
// happens once per process: run the program several times for its spread.
#include "tests/support/session.h"

#include "prefs/PreferencesWindow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double processCpuMillis() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Sample {
    double wall;
    double cpu;
};

// Opening until the window is shown and its first paint is done.
Sample open(PreferencesWindow& window) {
    const double c0 = processCpuMillis();
    QElapsedTimer t;
    t.start();
    window.showWindow();
    QCoreApplication::processEvents();
    return {static_cast<double>(t.nsecsElapsed()) / 1e6, processCpuMillis() - c0};
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    testing::Session session;
    platform::setProgramFolder(QUORVANE_BUILD_DIR);
    Application& app = session.start("lastSelectedTab=general\n");
    QCoreApplication::processEvents();
    PreferencesWindow& window = app.preferences();

    const Sample first = open(window);
    std::printf("%-44s wall %7.1f ms, cpu %7.1f ms\n", "first opening (pages built)", first.wall,
                first.cpu);

    std::vector<double> wall, cpu;
    for (int i = 0; i < rounds; ++i) {
        window.unload();
        const Sample again = open(window);
        wall.push_back(again.wall);
        cpu.push_back(again.cpu);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-44s wall median %7.1f ms, cpu median %7.1f ms (%d rounds)\n",
                "opening after Close (loaded afresh)", wall[wall.size() / 2], cpu[cpu.size() / 2],
                rounds);
    session.stop();
    return 0;
}
