#include "prefs/PreferencesWindow.h"

PreferencesWindow::PreferencesWindow(SettingsStore& store, QObject* parent)
    : QObject(parent), store_(store) {}

void PreferencesWindow::load() {}

void PreferencesWindow::showWindow() {}

bool PreferencesWindow::isShowing() const {
    return false;
}
