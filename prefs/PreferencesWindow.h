// The preferences window. Not built yet: loading it does nothing, and it is
// never showing.
#pragma once

#include <QObject>

class SettingsStore;

class PreferencesWindow : public QObject {
    Q_OBJECT
public:
    explicit PreferencesWindow(SettingsStore& store, QObject* parent = nullptr);

    // Runs the window's load sequence once, leaving it hidden.
    void load();
    // Shows the window unless it is already showing.
    void showWindow();
    // True only when loaded, in its normal state and visible.
    bool isShowing() const;

private:
    SettingsStore& store_;
};
