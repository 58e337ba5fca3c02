#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

/// The game's saved settings and progress: int, float and string values under case-sensitive keys,
/// kept in an SQLite file. Reads come from a copy held in memory, so reading every frame costs no I/O;
/// every write reaches the file, durably, before the call returns (a crash or power cut right after a
/// Set keeps the value), unless another process holds the file's lock.
///
/// A lock held by another process (another copy of the game) never freezes the game for more than one
/// wait: the first write that meets it waits up to `lockWait`, then the store keeps its changes in
/// memory (readable at once), logs that once, and writes them all, in one transaction, as soon as the
/// file is free: with a later write or with RetryPending, which the engine calls every frame. Changes
/// still unwritten when the store closes get one more wait then. Not thread-safe: use it from the thread
/// that runs the frame loop.
class KeyValueStore {
public:
    /// How long a write waits for another process's lock before the store keeps its changes in memory.
    static constexpr std::chrono::milliseconds kLockWait{2000};

    /// Opens (or creates) the store at `file`; the folder must exist. Never fails: a damaged file is
    /// renamed to `<name>.damaged-<UTC time>` (with its journal) and a fresh, empty store takes its
    /// place; when no file can be written at all, the values live in memory for this run only. Both
    /// cases log a warning naming the paths involved.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file,
                                               std::chrono::milliseconds lockWait = kLockWait);
    /// A store that keeps its values in memory only; for tests and as the fallback of Open.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The value stored under `key`, or `def` when the key is absent or holds another type.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string def = "") const;

    /// Stores `value` under `key`, replacing a value of any type. Writing the value a key already holds
    /// costs nothing. If the file cannot be written (disk full) the value still holds for this run, a
    /// warning is logged, and later writes and the close try again.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// While another process holds the file's lock: tries, without waiting, to write the changes kept in
    /// memory. Costs nothing otherwise.
    void RetryPending();
    /// Changes made since the last successful write that are not in the file yet.
    bool HasUnsavedChanges() const { return clearPending_ || !pending_.empty(); }
    /// The last write met another process's lock and none has got through since.
    bool WaitingForLock() const { return waitingForLock_; }

    /// False for in-memory stores, including the fallback when the file could not be opened.
    bool IsPersistent() const { return db_ != nullptr; }
    /// The file behind the store (absolute); empty when the store lives in memory.
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    /// Per key, the change the file still lacks: the new value, or none for a delete.
    using Pending = std::map<std::string, std::optional<Value>, std::less<>>;
    struct Db;

    KeyValueStore();
    /// Opens `file` into db_ and fills cache_. Returns an SQLite result code; on failure `reason` says
    /// what went wrong.
    int Connect(const std::filesystem::path& file, std::string& reason);
    int Load(std::string& reason);
    const Value* Find(std::string_view key) const;
    void Store(std::string_view key, Value value);
    /// Writes every pending change in one transaction. Returns an SQLite result code, with `error` set
    /// on failure; the changes stay pending then.
    int WritePending(std::string& error);
    /// Writes what is pending after a change; `change` names it for the log ("save 'key'").
    void Save(std::string_view change);
    void SetLockWait(std::chrono::milliseconds wait);

    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
    Cache cache_;
    Pending pending_;
    bool clearPending_ = false;  // a DeleteAll goes first, before pending_
    bool waitingForLock_ = false;
    std::chrono::milliseconds lockWait_ = kLockWait;
};

}  // namespace engine
