/*
 * Plays a sound file through one QSoundEffect, skipping missing files and machines without an
 * audio output.
 */
#include "platform/qt/QtSound.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::play(const std::string& path) {
    if (!QFileInfo::exists(QString::fromStdString(path)))
        return;
    // No device, no sound: the effect would only print warnings.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    // The effect is made at the first sound and then reused; stopping it first cuts off a sound
    // that is still playing.
    if (!effect_)
        effect_ = std::make_unique<QSoundEffect>();
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    effect_->play();
}

} // namespace platform
