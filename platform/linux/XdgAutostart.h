// The autostart entry as an XDG autostart desktop file:
// $XDG_CONFIG_HOME/autostart/<name>.desktop (~/.config when that is unset or
// relative), which the desktop session reads when it starts.
#pragma once

#include "platform/Services.h"

#include <QString>

namespace platform {

// The command is the program's path, bare or in double quotes as the Windows
// Run value held it; the entry's Exec line quotes it by the Desktop Entry
// rules. An empty command keeps the entry but marks it Hidden, as the Run
// value stayed with empty data. Throws the path/file access error (75) when
// the folder or the file cannot be written; the old entry is then untouched.
class XdgAutostart : public AutostartService {
public:
    void set(const std::string& name, const std::string& command) override;

    // One argument of an Exec line as the desktop entry file holds it: in
    // double quotes with " ` $ \ escaped, % doubled, and the file's own
    // string escapes applied on top.
    static QString execArgument(const QString& argument);
};

} // namespace platform
