// The open-file dialog behind the "..." buttons of the preferences window.
#pragma once

#include <string>

// The folder the dialog opens in for the path a box holds: none (the
// desktop's choice) for an empty path, the file's folder for an existing
// file, the path itself for an existing folder, the program's folder for a
// path that names nothing.
std::string fileTargetStartFolder(const std::string& currentPath);

// Asks the user for a file, starting from the folder currentPath suggests,
// with "All Files" selected. Returns the chosen path, or empty text when the
// user cancelled.
std::string selectFileTarget(const std::string& currentPath);
