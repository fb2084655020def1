// The open-file dialog as QFileDialog shows it.
#pragma once

#include "platform/FileDialogService.h"

namespace platform {

class QtFileDialog : public FileDialogService {
public:
    std::string askOpenFile(const std::string& title, const std::string& startFolder,
                            const std::vector<std::string>& filters, int selectedFilter) override;
};

} // namespace platform
