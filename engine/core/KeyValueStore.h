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
/// for the run only (tests, and every engine until the run hands it the store of its data folder, a
/// `SqliteStore`, which also writes every change to a file). Not thread-safe: use it from the thread that
/// runs the frame loop.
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
    /// costs nothing. If the file cannot be written (disk full) the value still holds for this run, a
    /// warning is logged, and later writes and the close try again.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes, without waiting, the changes a file-backed store had to keep in memory (its file was
    /// locked). The engine calls it every frame; it costs nothing when nothing waits.
    virtual void RetryPending() {}
    /// Changes made since the last successful write that are not in the file yet.
    virtual bool HasUnsavedChanges() const { return false; }

    /// False for stores in memory, including a file-backed one whose file could not be opened.
    virtual bool IsPersistent() const { return false; }
    /// The file behind the store (absolute); empty when the store lives in memory.
    virtual const std::filesystem::path& File() const;

protected:
    using Value = std::variant<int, float, std::string>;

    KeyValueStore();

    /// What a file-backed store adds. `Changed` follows every change of a key (`value` null: deleted),
    /// `Cleared` a DeleteAll; `IsUnsaved` tells a key whose last change the file still lacks, so that
    /// writing its value again is not skipped.
    virtual void Changed(std::string_view key, const Value* value);
    virtual void Cleared() {}
    virtual bool IsUnsaved(std::string_view key) const;

    /// Fills the copy in memory with a value read from the file.
    void Preload(std::string key, Value value);
    void ForgetAll() { cache_.clear(); }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    const Value* Find(std::string_view key) const;
    void Store(std::string_view key, Value value);

    Cache cache_;
};

}  // namespace engine
