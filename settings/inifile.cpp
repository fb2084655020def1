/*
 * Gives the q:: accessors bodies that touch no file: a read returns empty text, a write does
 * nothing, readValue finds no key and applyWrite returns the content unchanged.
 */
#include "settings/inifile.h"

namespace q {

std::string fGetINISetting(const std::string&, const std::string&, const std::string&) { return {}; }

void sPutINISetting(const std::string&, const std::string&, const std::optional<std::string>&,
                    const std::string&) {}

namespace ini {
std::optional<std::string> readValue(std::string_view, std::string_view, std::string_view) {
    return std::nullopt;
}
std::string applyWrite(std::string_view content, std::string_view, std::string_view,
                       const std::optional<std::string>&, std::string_view) {
    return std::string(content);
}
} // namespace ini

} // namespace q
