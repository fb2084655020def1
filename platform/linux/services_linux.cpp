// The real services on Linux desktops.
#include "platform/services.h"

#include <QAudioDevice>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

const char* const kTitle = "Quorvane";

class QtMessageBox : public MessageBoxService {
public:
    Answer show(const std::string& text, Buttons buttons, Icon icon,
                const std::string& title) override {
        QMessageBox box;
        box.setWindowTitle(QString::fromStdString(title.empty() ? kTitle : title));
        box.setText(QString::fromStdString(text));
        switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        }
        if (buttons == Buttons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
};

QUrl urlFor(const std::string& target) {
    const QString t = QString::fromStdString(target);
    const QUrl url(t);
    if (url.isValid() && url.scheme().size() > 1)
        return url; // a web address or other URL
    return QUrl::fromLocalFile(t);
}

class DesktopShell : public ShellService {
public:
    bool open(const std::string& target, const std::string&) override {
        if (target.empty())
            return false;
        return QDesktopServices::openUrl(urlFor(target));
    }

    bool run(const std::string& command, const std::string& workingFolder) override {
        // The whole text names one program or document; nothing is split off
        // and no shell ever sees it.
        const QString path = QString::fromStdString(command);
        const QString folder = QString::fromStdString(workingFolder);
        if (path.isEmpty())
            return false;
        // A relative name counts from the working folder, as it would for
        // the program started there.
        const QFileInfo info(QDir(folder), path);
        if (info.isFile() && info.isExecutable())
            return QProcess::startDetached(info.absoluteFilePath(), {}, folder);
        if (info.exists())
            return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
        // A bare program name is looked up on PATH, as a launcher would.
        if (!path.contains('/')) {
            const QString program = QStandardPaths::findExecutable(path);
            if (!program.isEmpty())
                return QProcess::startDetached(program, {}, folder);
        }
        // An address (https:, mailto:, ...) goes to its application; a name
        // that matches nothing opens nothing.
        const QUrl url(path);
        if (url.isValid() && url.scheme().size() > 1)
            return QDesktopServices::openUrl(url);
        return false;
    }

    bool hasApplicationFor(const std::string& document) override {
        // The desktop's opener knows only what xdg-mime knows; without it (or
        // without an answer in time) nothing can be said to handle the file.
        const QString mime =
            QMimeDatabase().mimeTypeForFile(QString::fromStdString(document)).name();
        QProcess query;
        query.start(QStringLiteral("xdg-mime"),
                    {QStringLiteral("query"), QStringLiteral("default"), mime});
        if (!query.waitForFinished(3000)) {
            query.kill();
            query.waitForFinished(1000);
            return false;
        }
        return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
               !query.readAllStandardOutput().trimmed().isEmpty();
    }
};

class QtSound : public SoundService {
public:
    void play(const std::string& path) override {
        if (!QFileInfo::exists(QString::fromStdString(path)))
            return;
        // No device, no sound: the effect would only print warnings.
        if (QMediaDevices::audioOutputs().isEmpty())
            return;
        if (!effect_)
            effect_ = std::make_unique<QSoundEffect>();
        effect_->stop();
        effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        effect_->play();
    }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

// The XDG autostart entry: "empty data" keeps the entry but disables it.
class XdgAutostart : public AutostartService {
public:
    void set(const std::string& name, const std::string& command) override {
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
};

class RealProcess : public ProcessService {
public:
    void exit(int code) override {
        std::fflush(nullptr);
        // At once: no handler, no destructor and no further event runs.
        std::_Exit(code);
    }
};

} // namespace

void installRealServices() {
    Services& s = services();
    s.messageBox = std::make_shared<QtMessageBox>();
    s.shell = std::make_shared<DesktopShell>();
    s.sound = std::make_shared<QtSound>();
    s.autostart = std::make_shared<XdgAutostart>();
    s.process = std::make_shared<RealProcess>();
}

} // namespace platform
