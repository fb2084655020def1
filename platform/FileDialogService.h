// The desktop's open-file dialog, behind an interface so tests can answer it.
#pragma once

#include <string>
#include <vector>

namespace platform {

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Asks for a file to open; the user may also type the name of a file that
    // does not exist yet. filters are entries such as "Text Files (*.txt)";
    // selectedFilter is the index of the one chosen when the dialog opens. An
    // empty startFolder leaves the folder to the desktop. Returns the chosen
    // full path, or empty text when the user cancelled.
    virtual std::string askOpenFile(const std::string& title, const std::string& startFolder,
                                    const std::vector<std::string>& filters,
                                    int selectedFilter) = 0;
};

} // namespace platform
