#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

/// The game's saved settings and progress: int, float and string values under case-sensitive keys,
/// kept in an SQLite file. Reads come from a copy held in memory, so reading every frame costs no I/O;
/// every write reaches the file, durably, before the call returns (a crash or power cut right after a
/// Set keeps the value). Not thread-safe: use it from the thread that runs the frame loop.
class KeyValueStore {
public:
    /// Opens (or creates) the store at `file`; the folder must exist. Never fails: a damaged file is
    /// renamed to `<name>.damaged-<UTC time>` (with its journal) and a fresh, empty store takes its
    /// place; when no file can be written at all, the values live in memory for this run only. Both
    /// cases log a warning naming the paths involved.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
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
    /// costs nothing. If the file cannot be written (disk full) the value still holds for this run and
    /// a warning is logged.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// False for in-memory stores, including the fallback when the file could not be opened.
    bool IsPersistent() const { return db_ != nullptr; }
    /// The file behind the store (absolute); empty when the store lives in memory.
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        /// False when the last write of this value did not reach the file, so a repeat must try again.
        bool saved = true;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    struct Db;

    KeyValueStore();
    /// Opens `file` into db_ and fills cache_. Returns an SQLite result code; on failure `reason` says
    /// what went wrong.
    int Connect(const std::filesystem::path& file, std::string& reason);
    int Load(std::string& reason);
    const Value* Find(std::string_view key) const;
    void Store(std::string_view key, Value value);

    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
    Cache cache_;
};

}  // namespace engine
