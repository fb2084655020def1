// The about overlay: the about picture with the version line, faded in by the
// About command and faded out by a click.
#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

#include <string>

class QWidget;
class QPainter;

class cwAbout : public QObject {
    Q_OBJECT
public:
    // Creates the toolkit widget as a child of parent (the about window).
    explicit cwAbout(QWidget* parent);
    ~cwAbout() override;

    QWidget* Widget() const;

    // The last value written; writing true starts the fade-in.
    bool show() const { return show_; }
    void setShow(bool value);
    // The alpha the picture and the text are drawn with (0 to 1); the fade
    // ticks request their own repaints.
    double opacity() const { return opacity_; }
    void setOpacity(double value);

    // Event handlers of the toolkit widget and of the two timers.
    void W_Paint(QPainter& painter);
    void W_MouseDown(int Button, int Shift, float x, float y);
    void tmrFadeIn_Timer();
    void tmrFadeOut_Timer();

    // Draws the picture and the version line with the given alpha; dx and dy
    // are the widget's size.
    void Draw(QPainter& painter, int dx_Aligned, int dy_Aligned, double mOpacity);

    QTimer tmrFadeIn;  // 20 ms, raises the opacity
    QTimer tmrFadeOut; // 20 ms, lowers the opacity

private:
    QWidget* form_;   // the about window
    QWidget* widget_; // the toolkit widget on it
    int pictureLeft_ = 0;
    int pictureTop_ = 0;
    double opacity_ = 0;
    bool show_ = false;
};

// The About command of the menu and of the preferences window.
void aboutClickEvent();

// "version M.m.r" after 124 blanks, the numbers being this build's.
std::string aboutVersionText();

// Where a window of the given size is put to stand in the middle of a screen of
// the given size, in single precision and not rounded.
QPointF aboutFormPosition(int screenWidthPx, int screenHeightPx, int width, int height);
