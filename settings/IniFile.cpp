/*
 * Joins the platform's file access to the INI text rules: a read loads the whole file, decodes it
 * and looks up one key, and a write hands a text transform to the platform's replacement of the
 * file content.
 */
#include "settings/IniFile.h"

#include "core/IniText.h"
#include "platform/FileAccess.h"

namespace IniFile {

std::string read(const std::string& file, const std::string& section, const std::string& key) {
    const auto bytes = platform::readFileBytes(file);
    if (!bytes)
        return {};
    const auto text = q::ini::fileText(*bytes);
    // A file that cannot be read and a text that cannot be decoded both give empty text, the same
    // as a missing key.
    if (!text)
        return {};
    const auto value = q::ini::readValue(*text, section, key);
    return value ? q::ini::cutValue(*value) : std::string();
}

void write(const std::string& file, const std::string& section, const std::string& key,
           const std::optional<std::string>& value) {
    (void)platform::replaceFileContent(file, [&](std::string_view bytes) {
        // The new content is computed from the bytes the platform passes in, not from an earlier
        // read.
        return q::ini::applyWriteToFile(bytes, section, key, value);
    });
}

} // namespace IniFile
