// Corner resizing of the preferences window: the place, size and type size of
// every control recorded once, then every resize scales them all from that
// record by the window's new size (never from the previous resize, so that
// rounding does not pile up). Controls that a layout places follow their
// scaled frame by themselves and only their type is scaled; pictures stay
// square at their scaled width.
#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

class WindowScaler {
public:
    // Records every control of the window and the window's inner size.
    void record(QWidget& window);
    bool hasRecord() const { return !entries_.empty(); }
    // Scales the recorded controls to the window's inner size now; returns
    // the vertical ratio.
    double scale(QWidget& window);
    // Gives the controls still there the type they had when recorded, and
    // forgets the record.
    void restoreTypeAndForget();

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect geometry;
        double fontSize = 0; // points; 0 for a control without type
        QFont font;
        bool image = false;
        bool placedByLayout = false;
    };
    std::vector<Entry> entries_;
    QSize client_;
};
