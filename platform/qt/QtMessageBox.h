// Message boxes as QMessageBox shows them.
#pragma once

#include "platform/Services.h"

namespace platform {

class QtMessageBox : public MessageBoxService {
public:
    Answer show(const std::string& text, Buttons buttons, Icon icon,
                const std::string& title) override;
};

} // namespace platform
