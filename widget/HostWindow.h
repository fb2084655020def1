// The widget window: a frameless top-level window, transparent wherever the
// picture is not drawn, holding the picture. It is dragged with the mouse (the
// drop is stored as the widget's position), runs the double-click command or,
// after Shift, opens the configured file, reloads the widget on F5, and keeps
// its place in the stacking order and its taskbar entry as the settings say.
#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

class PictureLibrary;
class PictureWidget;
class SettingsStore;

class HostWindow : public QWidget {
    Q_OBJECT
public:
    HostWindow(SettingsStore& store, const PictureLibrary& pictures);
    ~HostWindow() override;

    PictureWidget* picture() const { return picture_; }

    // Applies windowLevel ("0" below other windows, "1" among them, "2" above).
    void applyWindowLevel();
    // Applies showTaskbar (anything but "0" shows an entry).
    void applyTaskbarEntry();

    // A Shift (or Ctrl or Alt) pressed over the window since the last other
    // key: the next double-click opens the file instead of running the command.
    bool isFileRequested() const { return fileRequested_; }

    // Stores the window's position as Qt knows it, which follows what the
    // window manager reports (before closing: every move has settled then).
    void savePosition();

    // Where the window really is: what the window system says, which a window
    // manager that refused or clamped a move may make differ from pos().
    QPoint actualPosition() const;

    // While this says so (the preferences window is showing), a drop is not
    // stored: the preferences own the position then.
    void setPositionSaveBlocker(std::function<bool()> blocked) {
        saveBlocked_ = std::move(blocked);
    }

signals:
    void reloadRequested();
    // The window manager's close (Alt+F4): the widget ends as Close Widget does.
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void storePosition(const QPoint& at);
    bool dragBlocked() const;
    // The window as large as the picture at its zoom and no larger, its top
    // left where it is: window managers push a window larger than the screen
    // back onto it, and shrink it.
    void fitToPicture();
    void runDoubleClickAction();

    SettingsStore& store_;
    PictureWidget* picture_;
    // Where the mouse took hold of the window, from its top left.
    QPoint grabOffset_;
    bool fileRequested_ = false;
    std::function<bool()> saveBlocked_;
};
