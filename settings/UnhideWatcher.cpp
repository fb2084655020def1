#include "settings/UnhideWatcher.h"

#include "settings/SettingsStore.h"

UnhideWatcher::UnhideWatcher(SettingsStore& store, QObject* parent)
    : QObject(parent), store_(store) {
    timer_.setObjectName(QStringLiteral("settingsTimer"));
    timer_.setInterval(kInterval);
    connect(&timer_, &QTimer::timeout, this, &UnhideWatcher::check);
}

void UnhideWatcher::check() {
    // A missing or unreadable file reads as empty: no request.
    store_.setInMemory(&q::SettingsValues::unhide, store_.readFromFile(&q::SettingsValues::unhide));
    if (store_.values().unhide != "true")
        return;
    emit unhideRequested();
    store_.removeFromFile(&q::SettingsValues::unhide);
}
