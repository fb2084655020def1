// The preferences window. Until it is built, loading and showing it do nothing.
#pragma once

#include <QObject>

class velmarPrefs : public QObject {
    Q_OBJECT
public:
    velmarPrefs();
    ~velmarPrefs() override;

    // Hides the window and stores its position.
    void unload();

    // Runs the load sequence once, leaving the window hidden.
    void load();
    // True only when loaded, in its normal state and visible.
    bool IsVisible() const;
};

// Shows the preferences window unless it is already showing.
void makeProgramPreferencesAvailable();
