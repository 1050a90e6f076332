#pragma once

#include <QSettings>
#include <memory>

#include "base/settings_store.h"

namespace zt {

// The options' store on top of QSettings: organisation "Kovra", application "ZEPTOOL2"
// (the registry key of the original program on Windows, an INI file on Linux), or an INI
// file at a given path (tests, and the --settings option). A path that names something other
// than a regular file (a FIFO, a device) is not opened: the store is then unavailable and the
// options keep their defaults.
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniPath);

    bool IsAvailable() override;
    std::optional<std::string> Value(const std::string& name) override;
    bool SetValue(const std::string& name, const std::string& value) override;
    void RemoveValue(const std::string& name) override;
    bool Flush() override;

private:
    std::unique_ptr<QSettings> settings_;  // none when the path is no settings file
};

}  // namespace zt
