// The floor program: one translucent window with the product picture.
//   quorvane_floor [--one-shot] [--zoom Z] [--at X Y] picture.png
// --one-shot ends the program after the first paint (start, paint, exit).
#include "FloorWindow.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    bool oneShot = false;
    double zoom = 1;
    int x = 0, y = 0;
    const char* picture = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--one-shot") == 0) {
            oneShot = true;
        } else if (std::strcmp(argv[i], "--zoom") == 0 && i + 1 < argc) {
            zoom = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--at") == 0 && i + 2 < argc) {
            x = std::atoi(argv[++i]);
            y = std::atoi(argv[++i]);
        } else {
            picture = argv[i];
        }
    }
    if (!picture || zoom <= 0) {
        std::fprintf(stderr, "usage: quorvane_floor [--one-shot] [--zoom Z] [--at X Y] picture\n");
        return 2;
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    FloorWindow window(QString::fromLocal8Bit(picture), zoom, oneShot);
    window.move(x, y);
    window.show();
    return QApplication::exec();
}
