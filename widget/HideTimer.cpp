/*
 * Counts a hide down. start writes widgetHidden "1" and runs a five-second timer. Each tick hands
 * the count and minutes to q::nextRevealTick, which gives the new count and whether to reveal. The
 * revealing tick stops the timer and writes "0".
 */
#include "widget/HideTimer.h"

#include "core/HidingTime.h"
#include "settings/SettingsStore.h"

HideTimer::HideTimer(SettingsStore& store, QObject* parent) : QObject(parent), store_(store) {
    timer_.setObjectName(QStringLiteral("revealWidgetTimer"));
    timer_.setInterval(kInterval);
    connect(&timer_, &QTimer::timeout, this, &HideTimer::tick);
}

void HideTimer::reset() {
    timer_.stop();
    minutes_ = 0;
    tickCount_ = 0;
}

void HideTimer::setLengthFrom(const std::string& hidingTime) {
    if (const auto minutes = q::hideMinutesFor(hidingTime))
        minutes_ = *minutes;
}

void HideTimer::start() {
    emit hideStarted();
    // Restarting a running timer would push its next tick back.
    if (!timer_.isActive())
        timer_.start();
    store_.set(&q::SettingsValues::widgetHidden, "1");
}

void HideTimer::tick() {
    const q::RevealTick next = q::nextRevealTick(tickCount_, minutes_);
    tickCount_ = next.count;
    if (!next.reveal)
        return;
    // The count goes back to zero so that the next hide counts from its start.
    tickCount_ = 0;
    emit hideEnded();
    timer_.stop();
    store_.set(&q::SettingsValues::widgetHidden, "0");
}
