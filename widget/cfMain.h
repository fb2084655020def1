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

    QWidget* velmarForm = nullptr;
    QWidget* aboutForm = nullptr;
};

// Start-up step: creates the host on the first display.
void createFormOnCurrentDisplay();
