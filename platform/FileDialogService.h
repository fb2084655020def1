// The desktop's open-file and font dialogs, behind an interface so tests can
// answer them.
#pragma once

#include <string>
#include <vector>

namespace platform {

// A font as the font dialog shows and returns it.
struct FontChoice {
    std::string family;
    double pointSize = 0; // as the dialog gives it, halves of points included
    bool italic = false;
};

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
    // Asks for a font, the dialog opened on `initial` (family, size, italic).
    // Returns true and the choice in `chosen` when the user confirmed; false
    // when the user cancelled (then `chosen` is left alone).
    virtual bool askFont(const FontChoice& initial, FontChoice& chosen) = 0;
};

} // namespace platform
