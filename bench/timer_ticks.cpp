// What the background timers cost while nothing happens: a rotation-poll tick
// at an unchanged screen size, a watcher tick that finds no request in the
// settings file, and a reveal tick in the middle of a hide; and, for scale,
// a poll tick that does place the widget again. Prints the figures; asserts
// nothing.
//
//   bench_timer_ticks [ticks]      (offscreen unless QT_QPA_PLATFORM is set)
#include "tests/support/session.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Nanoseconds per call of tick, over n calls.
double perTick(int n, const std::function<void()>& tick) {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < n; ++i)
        tick();
    return static_cast<double>(clock.nsecsElapsed()) / n;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;

    testing::Session session;
    Application& app = session.start("hidingTime=5\nmaximiseFormX=300\nmaximiseFormY=200\n");
    ScreenPlacement& placement = app.placement();
    UnhideWatcher& watcher = app.unhideWatcher();
    HideTimer& hide = app.hideTimer();

    std::printf("ticks per figure: %d\n", n);
    std::printf("rotation poll, same size:       %9.0f ns\n",
                perTick(n, [&] { placement.poll(); }));
    std::printf("settings watcher, no request:   %9.0f ns\n", perTick(n, [&] { watcher.check(); }));

    // A 60-minute hide lasts 720 ticks: stay below that so no tick reveals.
    hide.start();
    const int hideTicks = std::min(n, 700);
    std::printf("reveal tick during a hide:      %9.0f ns (%d ticks)\n",
                perTick(hideTicks, [&] { hide.tick(); }), hideTicks);

    // Each call sees a new size: the poll places the widget every time.
    bool turned = false;
    placement.setSizeSource([&turned]() -> std::optional<ScreenSize> {
        turned = !turned;
        return turned ? ScreenSize{1080, 1920} : ScreenSize{1920, 1080};
    });
    std::printf("rotation poll, size changed:    %9.0f ns\n",
                perTick(n, [&] { placement.poll(); }));
    placement.setSizeSource({});

    // Start-up's own reports, if any, land here too; the ticks above add none.
    for (const auto& box : session.doubles.messageBox->shown)
        std::printf("message box: %s\n", box.text.c_str());
    session.stop();
    return 0;
}
