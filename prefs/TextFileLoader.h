// Puts a text file into a text box (the About page's text).
#pragma once

#include <string>

class QPlainTextEdit;

// Replaces the box's text with the file's, or with append adds the file's
// text after it. A missing or unreadable file leaves the box as it was.
void loadTextFileInto(const std::string& path, QPlainTextEdit& box, bool append);
