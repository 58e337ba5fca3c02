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

/// The game's saved settings and progress: int, float and string values under case-sensitive keys.
/// Reads come from a copy held in memory, so reading every frame costs no I/O. This one keeps its values
/// for the run only (tests, and every engine until the run hands it the file-backed store of its data
/// folder, `SqliteStore`); a file-backed store writes every change through before the call returns. Not
/// thread-safe: use it from the thread that runs the frame loop.
class KeyValueStore {
public:
    /// A store that keeps its values in memory only.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    virtual ~KeyValueStore();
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

    /// False for stores in memory, including a file-backed one whose file could not be opened.
    virtual bool IsPersistent() const { return false; }
    /// The file behind the store (absolute); empty when the store lives in memory.
    virtual const std::filesystem::path& File() const;

protected:
    using Value = std::variant<int, float, std::string>;

    KeyValueStore();

    /// Persistence of a file-backed store. `Write` returns false when the value did not reach the file
    /// (it then holds in memory, and writing it again tries again); the others log their own failures.
    virtual bool Write(std::string_view key, const Value& value);
    virtual void Erase(std::string_view key);
    virtual void EraseAll();

    /// Fills the copy in memory with a value read from the file.
    void Preload(std::string key, Value value);
    void ForgetAll() { cache_.clear(); }

private:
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

    const Value* Find(std::string_view key) const;
    void Store(std::string_view key, Value value);

    Cache cache_;
};

}  // namespace engine
