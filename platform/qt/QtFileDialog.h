// The open-file dialog as QFileDialog shows it, the font dialog as
// QFontDialog does.
#pragma once

#include "platform/FileDialogService.h"

namespace platform {

class QtFileDialog : public FileDialogService {
public:
    std::string askOpenFile(const std::string& title, const std::string& startFolder,
                            const std::vector<std::string>& filters, int selectedFilter) override;
    bool askFont(const FontChoice& initial, FontChoice& chosen) override;
};

} // namespace platform
