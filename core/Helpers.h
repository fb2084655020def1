// Small conversion helpers of the file chooser and the font dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace q {

// The folder part of a path: the text before the last separator ("\" or "/"),
// or empty text when there is none. "C:\x" gives "C:".
std::string folderOfPath(const std::string& path);

// Copies the characters of text into bytes from the first element on; at most
// size - 1 characters, so the last element is never written. The rest stays.
void copyTextToBytes(const std::string& text, std::vector<uint8_t>& bytes);

// Text of the bytes up to the first zero byte or the end.
std::string textFromBytes(const std::vector<uint8_t>& bytes);

// a * b / c rounded to the nearest integer, halves to even; -1 when c is 0.
// A product outside 32 bits raises the overflow error (6).
int32_t mulDiv(int32_t a, int32_t b, int32_t c);

} // namespace q
