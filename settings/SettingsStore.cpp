#include "settings/SettingsStore.h"

#include "core/IniText.h"
#include "platform/FileAccess.h"
#include "platform/SettingsLocation.h"
#include "settings/IniFile.h"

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
    // One read of the file for every key: the same bytes for all of them.
    const auto content = platform::readFileBytes(file_);
    if (!content)
        return;
    for (const auto& row : q::catalogue()) {
        if (row.value == &q::SettingsValues::widgetHidden) {
            values_.widgetHidden = "0";
            continue;
        }
        const auto value = q::ini::readValue(*content, section(), row.key);
        values_.*row.value = value ? q::ini::cutValue(*value) : std::string();
    }
}

void SettingsStore::applyDefaults() {
    q::applyDefaults(values_);
}

void SettingsStore::set(Key key, const std::string& value) {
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
    IniFile::write(file_, section(), q::keyName(key), std::nullopt);
}
