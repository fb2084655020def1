// What a wheel notch and a paint of the image widget cost, with the real
// product picture and the real settings file (in a temporary folder).
//   bench_widget_paint [rounds]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "tests/support/session.h"

#include "widget/PictureWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QWheelEvent>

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

// Pixels of the surface that a paint covered.
int drawnPixels(const QImage& surface) {
    int n = 0;
    for (int y = 0; y < surface.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
        for (int x = 0; x < surface.width(); ++x)
            n += qAlpha(line[x]) != 0;
    }
    return n;
}

void report(const char* what, const Figures& f) {
    std::printf("%-50s wall median %8.1f us, mean %8.1f us; cpu median %8.1f us\n", what, f.median,
                f.mean, f.cpuMedian);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;

    // The build's run-time files, so the widget draws the real product picture.
    testing::Session session;
    if (!QFile::exists(QUORVANE_BUILD_DIR "/Resources/images/Quorvane.png")) {
        std::fprintf(stderr, "no product picture in " QUORVANE_BUILD_DIR "/Resources\n");
        return 1;
    }
    platform::setProgramFolder(QUORVANE_BUILD_DIR);
    Application& app = session.start("gaugeSize=100\n");
    for (const auto& box : session.doubles.messageBox->shown)
        std::printf("message box: %s\n", box.text.c_str());
    PictureWidget& widget = session.picture();
    // The file's size: asking for the picture itself would decode it at that
    // size, where the widget decodes it no larger than it draws it.
    const QSize picture = app.pictures().fileSize("velmar");
    std::printf("picture %dx%d, device pixel ratio %.2f, %d rounds\n", picture.width(),
                picture.height(), widget.devicePixelRatioF(), rounds);

    // One notch with Ctrl: the new size, the new click-through shape and the
    // settings file written. Alternating directions keep the size changing.
    widget.setZoom(0.6);
    int direction = 1;
    report("wheel notch (resize, reshape, write gaugeSize)", measure(rounds, [&] {
               direction = -direction;
               const QPoint at(200, 200);
               QWheelEvent e(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * direction),
                             Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
               QApplication::sendEvent(&widget, &e);
           }));
    std::printf("%-50s zoom %.2f, gaugeSize %s in the file\n", "  where the notches left it",
                widget.zoom(), session.inFile("gaugeSize").c_str());

    // The first notch after the wheel rested: the widget let the decoded
    // picture go, so this notch reads the file again.
    const auto wheelRests = [&] {
        QElapsedTimer rest;
        rest.start();
        while (app.pictures().isDecoded("velmar") && rest.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    {
        std::vector<double> us, cpu;
        for (int i = 0; i < std::min(rounds, 5); ++i) {
            wheelRests();
            direction = -direction;
            const QPoint at(200, 200);
            QWheelEvent e(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * direction),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
            const double c0 = processCpuMicros();
            QElapsedTimer t;
            t.start();
            QApplication::sendEvent(&widget, &e);
            us.push_back(static_cast<double>(t.nsecsElapsed()) / 1000.0);
            cpu.push_back(processCpuMicros() - c0);
        }
        std::sort(us.begin(), us.end());
        std::sort(cpu.begin(), cpu.end());
        double sum = 0;
        for (double v : us)
            sum += v;
        report("first notch after the wheel rested (decodes again)",
               {us[us.size() / 2], sum / static_cast<double>(us.size()), cpu[cpu.size() / 2]});
    }

    report("settings file write alone (gaugeSize)", measure(rounds, [&] {
               direction = -direction;
               app.store().set(&q::SettingsValues::gaugeSize, direction > 0 ? "60" : "62");
           }));

    // The widget's own paint alone: no window background, no children.
    QImage surface(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    for (double zoom : {0.25, 1.0, 1.2}) {
        widget.setZoom(zoom);
        surface.fill(Qt::transparent);
        char label[96];
        std::snprintf(label, sizeof label, "paint at zoom %.2f", zoom);
        report(label, measure(rounds, [&] {
                   widget.render(&surface, QPoint(), QRegion(), QWidget::RenderFlags());
               }));
        std::printf("%-50s %d pixels not transparent\n", "  what the paint left",
                    drawnPixels(surface));
        // A change of size: the picture scaled anew and the shape made
        // again (the first paint afterwards costs what "paint" does).
        bool smaller = false;
        std::snprintf(label, sizeof label, "size change to zoom %.2f (rescale, reshape)", zoom);
        report(label, measure(std::max(1, rounds / 10), [&] {
                   smaller = !smaller;
                   widget.setZoom(smaller ? zoom - 0.02 : zoom);
               }));
    }

    session.stop();
    return 0;
}
