#include "settings/IniFile.h"

#include "core/IniText.h"
#include "platform/FileAccess.h"

namespace IniFile {

std::string read(const std::string& file, const std::string& section, const std::string& key) {
    const auto content = platform::readFileBytes(file);
    if (!content)
        return {};
    const auto value = q::ini::readValue(*content, section, key);
    return value ? q::ini::cutValue(*value) : std::string();
}

void write(const std::string& file, const std::string& section, const std::string& key,
           const std::optional<std::string>& value) {
    (void)platform::replaceFileContent(file, [&](std::string_view content) {
        return q::ini::applyWrite(content, section, key, value, "\n");
    });
}

} // namespace IniFile
