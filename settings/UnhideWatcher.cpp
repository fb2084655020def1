#include "settings/UnhideWatcher.h"

#include "settings/SettingsStore.h"

UnhideWatcher::UnhideWatcher(SettingsStore& store, QObject* parent)
    : QObject(parent), store_(store) {
    timer_.setObjectName(QStringLiteral("settingsTimer"));
    timer_.setInterval(kInterval);
    // Precise: its ticks stay on the instants of the other periodic timers
    // started with it, so an idle process wakes once for all of them.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &UnhideWatcher::check);
}

void UnhideWatcher::check() {
    // The stamp is taken before the read: a change during the read then shows
    // as a different stamp at the next look instead of being lost.
    const platform::FileStamp stamp = platform::fileStamp(store_.file());
    if (looked_ && stamp == lastStamp_ && store_.file() == lastPath_)
        return;
    looked_ = true;
    lastStamp_ = stamp;
    lastPath_ = store_.file();
    ++fileReads_;
    // A missing or unreadable file reads as empty: no request.
    store_.setInMemory(&q::SettingsValues::unhide, store_.readFromFile(&q::SettingsValues::unhide));
    if (store_.values().unhide != "true")
        return;
    emit unhideRequested();
    // Taking the request out changes the file, so the next look reads it once
    // more and finds it gone.
    store_.removeFromFile(&q::SettingsValues::unhide);
}
