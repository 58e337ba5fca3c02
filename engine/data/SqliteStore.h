#pragma once

#include "engine/core/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// The store of a data folder: the values of `KeyValueStore`, kept in an SQLite file. Every write
/// reaches the file, durably, before the call returns (a crash or power cut right after a Set keeps the
/// value).
class SqliteStore final : public KeyValueStore {
public:
    /// Opens (or creates) the store at `file`; the folder must exist. Never fails: a damaged file is
    /// renamed to `<name>.damaged-<UTC time>` (with its journal) and a fresh, empty store takes its
    /// place; when no file can be written at all, the values live in memory for this run only. Both
    /// cases log a warning naming the paths involved.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);

    ~SqliteStore() override;

    bool IsPersistent() const override { return db_ != nullptr; }
    const std::filesystem::path& File() const override { return file_; }

protected:
    bool Write(std::string_view key, const Value& value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;

private:
    struct Db;

    SqliteStore();
    /// Opens `file` into db_ and loads its values. Returns an SQLite result code; on failure `reason`
    /// says what went wrong.
    int Connect(const std::filesystem::path& file, std::string& reason);
    int Load(std::string& reason);

    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
};

}  // namespace engine
