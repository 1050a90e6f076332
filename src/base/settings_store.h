#pragma once

#include <optional>
#include <string>

namespace zt {

// Where the options live between runs: the registry key of the original program, an INI
// file here. Values are text; readers parse them and keep their default when they cannot.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // False when the store cannot be read or written at all; nothing is then changed.
    virtual bool IsAvailable() = 0;
    virtual std::optional<std::string> Value(const std::string& name) = 0;
    virtual bool SetValue(const std::string& name, const std::string& value) = 0;
    virtual void RemoveValue(const std::string& name) = 0;
    // Makes the written values permanent; false when that failed.
    virtual bool Flush() = 0;
};

// A store that holds nothing, so the options keep their defaults (tools, tests and benchmarks
// that run without settings).
class NullSettingsStore final : public SettingsStore {
public:
    bool IsAvailable() override { return true; }
    std::optional<std::string> Value(const std::string&) override { return std::nullopt; }
    bool SetValue(const std::string&, const std::string&) override { return true; }
    void RemoveValue(const std::string&) override {}
    bool Flush() override { return true; }
};

}  // namespace zt
