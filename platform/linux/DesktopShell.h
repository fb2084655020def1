// Opening pages, folders and documents with the desktop's applications
// (xdg-open, started in the working folder for a document; Qt's opener for an
// address), and starting the double-click command without a shell. A relative
// path counts from the working folder, never from the process's current one.
#pragma once

#include "platform/Services.h"

namespace platform {

class DesktopShell : public ShellService {
public:
    bool open(const std::string& target, const std::string& workingFolder) override;
    bool run(const std::string& command, const std::string& workingFolder) override;
    bool hasApplicationFor(const std::string& document) override;
};

} // namespace platform
