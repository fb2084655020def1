// The host object: owns the widget window velmarForm (with the image widget)
// and the about window aboutForm (with the about widget), and handles the
// host window's mouse, key and double-click events.
#pragma once

#include <QObject>
#include <string>

class QWidget;

class cfMain : public QObject {
    Q_OBJECT
public:
    cfMain();
    ~cfMain() override;

    // Creates both windows and their widgets and shows the widget window at (x, y).
    void InitAndShowAsFreeForm(int x, int y, int dx, int dy, const std::string& caption);

    // Teardown, in the order unloadAllForms uses.
    void removeAllChildWidgets();
    void unloadAboutForm();
    void unloadVelmarForm();

    // The host window's events. Button: 1 left, 2 right, 4 middle (0 none
    // held); Shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in window pixels.
    void velmarForm_DblClick();
    void velmarForm_KeyDown(int KeyCode, int Shift);
    void velmarForm_MouseMove(int Button, int Shift, float x, float y);
    void velmarForm_MouseUp(int Button, int Shift, float x, float y);

    // The key rule: arms or clears the Shift request, F5 reloads.
    void getkeypress(int KeyCode, int Shift);

    // Applies windowLevel to the host window.
    void setWindowZordering();

    QWidget* velmarForm = nullptr;
    QWidget* aboutForm = nullptr;

protected:
    // Every mouse and key event of the host window, in window coordinates,
    // whatever child widget is under the mouse.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Mouse position inside the host window last seen with no button held.
    float grabX_ = 0;
    float grabY_ = 0;
};

// Start-up step: creates the host on the first display.
void createFormOnCurrentDisplay();

// The key code a key event stands for (16 Shift, 17 Ctrl, 18 Alt, 116 F5,
// letters and digits as their upper-case character), 0 for keys without one.
int keyCodeOf(int qtKey);
