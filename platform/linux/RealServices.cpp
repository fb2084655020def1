// The real services on Linux desktops: portable Qt ones where Qt does the
// job, the desktop's own (XDG) where it does not.
#include "platform/Services.h"
#include "platform/linux/DesktopShell.h"
#include "platform/linux/XdgAutostart.h"
#include "platform/qt/ImmediateExit.h"
#include "platform/qt/PluginSound.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtMessageBox.h"

namespace platform {

void installRealServices() {
    Services& s = services();
    s.messageBox = std::make_shared<QtMessageBox>();
    s.shell = std::make_shared<DesktopShell>();
    s.sound = std::make_shared<PluginSound>(PluginSound::defaultPluginPath());
    s.autostart = std::make_shared<XdgAutostart>();
    s.process = std::make_shared<ImmediateExit>();
    s.fileDialog = std::make_shared<QtFileDialog>();
}

} // namespace platform
