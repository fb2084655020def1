// Ending the process at once, as Close Widget and the unhide request need.
#pragma once

#include "platform/Services.h"

namespace platform {

class ImmediateExit : public ProcessService {
public:
    void exit(int code) override;
};

} // namespace platform
