// The autostart entry as an XDG autostart desktop file.
#pragma once

#include "platform/Services.h"

namespace platform {

// "Empty data" keeps the entry but disables it (Hidden=true).
class XdgAutostart : public AutostartService {
public:
    void set(const std::string& name, const std::string& command) override;
};

} // namespace platform
