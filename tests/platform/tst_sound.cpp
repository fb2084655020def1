// The program's sound service: the audio stack (Qt Multimedia and the sound
// server's libraries) comes with the sound plugin, loaded at the first sound
// and not before; without the plugin there is silence, not a crash.
#include "platform/qt/PluginSound.h"

#include <QFile>
#include <QTest>

namespace {

// Whether a library whose path holds `name` is mapped into this process.
bool isMapped(const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

} // namespace

class tst_sound : public QObject {
    Q_OBJECT
private slots:
    void pluginLoadsAtTheFirstSound() {
        platform::PluginSound sound(QUORVANE_SOUND_PLUGIN);
        QVERIFY(!sound.isLoaded());
        QVERIFY(!isMapped("libQt6Multimedia"));

        sound.play(QUORVANE_SOUND_FILE);
        QVERIFY(sound.isLoaded());
        QVERIFY(isMapped("libquorvane_sound"));
        QVERIFY(isMapped("libQt6Multimedia"));
        // Later sounds go to the same player.
        sound.play(QUORVANE_SOUND_FILE);
        QVERIFY(sound.isLoaded());
    }

    void missingPluginIsSilence() {
        platform::PluginSound sound("/nonexistent/libquorvane_sound.so");
        sound.play(QUORVANE_SOUND_FILE);
        sound.play(QUORVANE_SOUND_FILE);
        QVERIFY(!sound.isLoaded());
    }
};

QTEST_MAIN(tst_sound)
#include "tst_sound.moc"
