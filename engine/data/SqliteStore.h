#pragma once

#include "engine/core/KeyValueStore.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The store of a data folder: the values of `KeyValueStore`, kept in an SQLite file. Every write
/// reaches the file, durably, before the call returns (a crash or power cut right after a Set keeps the
/// value), unless another process holds the file's lock.
///
/// A lock held by another process (another copy of the game) never freezes the game for more than one
/// wait: the first write that meets it waits up to `lockWait`, then the store keeps its changes in
/// memory (readable at once), logs that once, and writes them all, in one transaction, as soon as the
/// file is free: with a later write or with RetryPending, which the engine calls every frame. Changes
/// still unwritten when the store closes get one more wait then.
class SqliteStore final : public KeyValueStore {
public:
    /// How long a write waits for another process's lock before the store keeps its changes in memory.
    static constexpr std::chrono::milliseconds kLockWait{2000};

    /// Opens (or creates) the store at `file`; the folder must exist. Never fails: a damaged file is
    /// renamed to `<name>.damaged-<UTC time>` (with its journal) and a fresh, empty store takes its
    /// place; when no file can be written at all, the values live in memory for this run only. Both
    /// cases log a warning naming the paths involved.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file,
                                             std::chrono::milliseconds lockWait = kLockWait);

    ~SqliteStore() override;

    void RetryPending() override;
    bool HasUnsavedChanges() const override { return clearPending_ || !pending_.empty(); }
    /// The last write met another process's lock and none has got through since.
    bool WaitingForLock() const { return waitingForLock_; }

    bool IsPersistent() const override { return db_ != nullptr; }
    const std::filesystem::path& File() const override { return file_; }

protected:
    void Changed(std::string_view key, const Value* value) override;
    void Cleared() override;
    bool IsUnsaved(std::string_view key) const override;

private:
    /// Per key, the change the file still lacks: the new value, or none for a delete.
    using Pending = std::map<std::string, std::optional<Value>, std::less<>>;
    struct Db;

    SqliteStore();
    /// Opens `file` into db_ and loads its values. Returns an SQLite result code; on failure `reason`
    /// says what went wrong.
    int Connect(const std::filesystem::path& file, std::string& reason);
    int Load(std::string& reason);
    /// Writes every pending change in one transaction. Returns an SQLite result code, with `error` set
    /// on failure; the changes stay pending then.
    int WritePending(std::string& error);
    /// Writes what is pending after a change; `change` names it for the log ("save 'key'").
    void Save(std::string_view change);
    void SetLockWait(std::chrono::milliseconds wait);

    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
    Pending pending_;
    bool clearPending_ = false;  // a DeleteAll goes first, before pending_
    bool waitingForLock_ = false;
    std::chrono::milliseconds lockWait_ = kLockWait;
};

}  // namespace engine
