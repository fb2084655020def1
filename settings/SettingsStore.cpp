/*
 * Keeps the program's settings as text in a q::SettingsValues, each field reached through a
 * pointer to member that the catalogue maps to its key name. A start clears, locates the file,
 * reads every catalogued key and then fills defaults; readAll and the writers use the path that
 * locate sets. applyDefaults fills only empty values, so it must come after readAll. After that,
 * set writes one key through to disk, while setInMemory and the file helpers touch only memory or
 * only the file.
 */
#include "settings/SettingsStore.h"

#include "core/IniText.h"
#include "platform/FileAccess.h"
#include "platform/SettingsLocation.h"
#include "settings/IniFile.h"

#include <string_view>
#include <vector>

SettingsStore::SettingsStore(QObject* parent) : QObject(parent) {}

void SettingsStore::clear() {
    values_ = q::SettingsValues{};
    folder_.clear();
    file_.clear();
}

void SettingsStore::locate() {
    const platform::SettingsPaths paths = platform::ensureSettingsFile(q::kProductName);
    folder_ = paths.folder;
    file_ = paths.file;
}

void SettingsStore::readAll() {
    // One read and one parse of the file for every key: the same bytes for
    // all of them, and a cost that does not grow with the number of keys.
    const auto bytes = platform::readFileBytes(file_);
    // A missing file leaves every value as it was, widgetHidden included; the reset to "0" below
    // runs only when the file could be read.
    if (!bytes)
        return;
    const auto text = q::ini::fileText(*bytes);
    const auto& rows = q::catalogue();
    std::vector<std::string_view> keys;
    for (const auto& row : rows)
        keys.emplace_back(row.key);
    const auto found =
        q::ini::readValues(text ? std::string_view(*text) : std::string_view(), section(), keys);
    // The loop takes found[i] as the result for rows[i], relying on readValues answering in the
    // order of keys.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].value == &q::SettingsValues::widgetHidden) {
            values_.widgetHidden = "0";
            continue;
        }
        // A key missing from the file becomes empty text, which applyDefaults can later replace.
        values_.*rows[i].value = found[i] ? q::ini::cutValue(*found[i]) : std::string();
    }
}

void SettingsStore::applyDefaults() {
    q::applyDefaults(values_);
}

void SettingsStore::set(Key key, const std::string& value) {
    // Memory is set before the write, so a write that fails, which reports nothing, still leaves
    // the new value in memory.
    values_.*key = value;
    IniFile::write(file_, section(), q::keyName(key), value);
}

void SettingsStore::setInMemory(Key key, const std::string& value) {
    values_.*key = value;
}

std::string SettingsStore::readFromFile(Key key) const {
    return IniFile::read(file_, section(), q::keyName(key));
}

void SettingsStore::removeFromFile(Key key) {
    // std::nullopt, not empty text, makes the write remove the key's lines instead of storing an
    // empty value.
    IniFile::write(file_, section(), q::keyName(key), std::nullopt);
}
