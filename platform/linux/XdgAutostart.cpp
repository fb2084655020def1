#include "platform/linux/XdgAutostart.h"

#include <QDir>
#include <QSaveFile>

namespace platform {

void XdgAutostart::set(const std::string& name, const std::string& command) {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + "/.config";
    const QString dir = base + "/autostart";
    QDir().mkpath(dir);
    QSaveFile file(dir + '/' + QString::fromStdString(name) + ".desktop");
    if (!file.open(QIODevice::WriteOnly))
        return;
    QString entry = "[Desktop Entry]\nType=Application\nName=Quorvane\n";
    if (command.empty())
        entry += "Exec=quorvane\nHidden=true\n";
    else
        entry += "Exec=" + QString::fromStdString(command) + "\n";
    file.write(entry.toUtf8());
    file.commit();
}

} // namespace platform
