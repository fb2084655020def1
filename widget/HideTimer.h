// Hiding the widget for a while: the length of a hide from the hidingTime
// setting, and the reveal timer that counts it down and ends it.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <string>

class SettingsStore;

class HideTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kInterval = 5000;

    explicit HideTimer(SettingsStore& store, QObject* parent = nullptr);

    // No hide running, no length chosen (a start or reload begins here).
    void reset();
    // The length of a hide for a hidingTime choice; any other text keeps the
    // length it was.
    void setLengthFrom(const std::string& hidingTime);
    int16_t minutes() const { return minutes_; }
    int16_t tickCount() const { return tickCount_; }
    QTimer& timer() { return timer_; }

    // Starts a hide: the picture hidden, the timer running, widgetHidden "1"
    // written. A hide already running keeps its rhythm.
    void start();
    // One tick: counts towards the end of the hide and ends it when due (the
    // picture shown, the timer stopped, widgetHidden "0" written).
    void tick();

signals:
    void hideStarted();
    void hideEnded();

private:
    SettingsStore& store_;
    QTimer timer_;
    int16_t minutes_ = 0;
    int16_t tickCount_ = 0;
};
