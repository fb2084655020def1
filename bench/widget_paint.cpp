// What a wheel notch and a paint of the image widget cost, with the real
// product picture and the real settings file (in a temporary folder).
//   bench_widget_paint [rounds]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "tests/support/recording.h"

#include "startup/lifecycle.h"
#include "startup/modMain.h"
#include "widget/cfMain.h"
#include "widget/cwVelmar.h"
#include "widget/imageList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// Wall time, and the CPU time of the process (all its threads: Qt scales
// pictures on a thread pool), which other processes on a
// loaded machine disturb far less.
struct Figures {
    double median;
    double mean;
    double cpuMedian;
};

double processCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

template <class F> Figures measure(int rounds, F f) {
    f(); // warm up
    std::vector<double> us, cpu;
    us.reserve(static_cast<size_t>(rounds));
    cpu.reserve(static_cast<size_t>(rounds));
    QElapsedTimer t;
    for (int i = 0; i < rounds; ++i) {
        const double c0 = processCpuMicros();
        t.start();
        f();
        us.push_back(static_cast<double>(t.nsecsElapsed()) / 1000.0);
        cpu.push_back(processCpuMicros() - c0);
    }
    double sum = 0;
    for (double v : us)
        sum += v;
    std::sort(us.begin(), us.end());
    std::sort(cpu.begin(), cpu.end());
    return {us[us.size() / 2], sum / static_cast<double>(us.size()), cpu[cpu.size() / 2]};
}

void report(const char* what, const Figures& f) {
    std::printf("%-50s wall median %8.1f us, mean %8.1f us; cpu median %8.1f us\n", what, f.median,
                f.mean, f.cpuMedian);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;

    testing::TempConfig config;
    config.writeSettings("[Software\\Quorvane]\nfirstTimeRun=false\ngaugeSize=100\n");
    auto doubles = testing::installDoubles();
    setLoopRunning(true);
    main_routine("");
    if (!g.imageWidget) {
        std::fprintf(stderr, "the widget did not start\n");
        return 1;
    }
    imageList::add("velmar", QUORVANE_BUILD_DIR "/Resources/images/Quorvane.png");
    cwVelmar& widget = *g.imageWidget;
    widget.requestRepaint();
    QWindow* window = g.host->velmarForm->windowHandle();
    std::printf("picture %dx%d, device pixel ratio %.2f, %d rounds\n",
                imageList::get("velmar").width(), imageList::get("velmar").height(),
                widget.Widget()->devicePixelRatioF(), rounds);

    // One notch with Ctrl: the new size, the new click-through shape and the
    // settings file written. Alternating directions keep the size changing.
    widget.setZoom(0.6);
    int direction = 1;
    report("wheel notch (resize, reshape, write gaugeSize)", measure(rounds, [&] {
               direction = -direction;
               const QPoint at(200, 200);
               QWheelEvent e(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * direction),
                             Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
               QApplication::sendEvent(window, &e);
           }));

    report("settings file write alone (gaugeSize)", measure(rounds, [&] {
               direction = -direction;
               putSetting("gaugeSize", direction > 0 ? "60" : "62");
           }));

    QImage surface(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    for (double zoom : {0.25, 1.0, 1.2}) {
        widget.setZoom(zoom);
        char label[96];
        std::snprintf(label, sizeof label, "paint at zoom %.2f", zoom);
        report(label, measure(rounds, [&] {
                   QPainter p(&surface);
                   widget.W_Paint(p);
               }));
        // A change of size: the picture scaled anew and the shape made
        // again (the first paint afterwards costs what "paint" does).
        bool smaller = false;
        std::snprintf(label, sizeof label, "size change to zoom %.2f (rescale, reshape)", zoom);
        report(label, measure(std::max(1, rounds / 10), [&] {
                   smaller = !smaller;
                   widget.setZoom(smaller ? zoom - 0.02 : zoom);
               }));
    }

    unloadAllForms(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
