#pragma once
// The device key-value store on SQLite: one row per key in
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// with type "int", "float" or "string". Every set is its own committed statement in a WAL
// journal, so a crash or kill loses nothing already set. Keys are bound as parameters.

#include <memory>
#include <string>

#include "engine/core/Platform.h"

namespace engine {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    // Opens (or creates) the store at path. A file that cannot be opened or is corrupt is moved
    // aside (renamed with a timestamp), a warning is logged, and a fresh store is used; if even
    // that fails the store lives in memory for this run. A file another program holds locked is
    // healthy: it is left where it is and this run keeps its values in memory.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path);
    ~SqliteKeyValueStore() override;

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const std::string& path() const { return _path; }
    bool inMemory() const { return _inMemory; }

private:
    struct Impl;
    SqliteKeyValueStore(std::unique_ptr<Impl> impl, std::string path, bool inMemory);
    std::unique_ptr<Impl> _impl;
    std::string _path;
    bool _inMemory;
};

}  // namespace engine
