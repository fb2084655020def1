// The settings as the running program holds them: one text value per key,
// the file they come from and go to, and its section.
//
// Values are text everywhere, as in the file; each user converts at the point
// of use. A setting is named by its member of q::SettingsValues, so a key's
// name is spelt once, in the catalogue:
//     store.set(&q::SettingsValues::gaugeSize, "31");   // memory and file
//     store.values().opacity                             // memory only
#pragma once

#include "core/SettingsCatalogue.h"

#include <QObject>

#include <string>

class SettingsStore : public QObject {
    Q_OBJECT
public:
    using Key = q::SettingKey;

    explicit SettingsStore(QObject* parent = nullptr);

    // Empties every value and forgets the file (a start or reload begins here).
    void clear();

    // Finds the settings file, creating its folder and an empty file when
    // missing. Throws when either cannot be created.
    void locate();

    // Reads every key of the catalogue from the file into memory; widgetHidden
    // becomes "0" whatever the file says, so a widget always starts visible.
    // A missing file reads nothing; a file in an encoding the program cannot
    // read gives every key empty text. The file is parsed once, whatever the
    // number of keys.
    void readAll();

    // Gives every empty value that has a default its default.
    void applyDefaults();

    const q::SettingsValues& values() const { return values_; }
    const std::string& value(Key key) const { return values_.*key; }

    // Sets a value in memory and writes it to the file at once.
    void set(Key key, const std::string& value);
    // Sets a value in memory only (the preferences window gathers its values
    // and writes them on Save).
    void setInMemory(Key key, const std::string& value);

    // One key straight from the file, not from memory: what another process
    // or the user's editor stored there.
    std::string readFromFile(Key key) const;
    // Removes a key from the file (every line of it).
    void removeFromFile(Key key);

    const std::string& folder() const { return folder_; }
    const std::string& file() const { return file_; }
    static const char* section() { return q::kSettingsSection; }

private:
    q::SettingsValues values_;
    std::string folder_;
    std::string file_;
};
