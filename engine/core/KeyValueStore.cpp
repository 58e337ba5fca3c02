/*
 * Keeps typed values in a map in memory and tells a derived store about changes through virtual
 * hooks. The setters all go through Store, which drops a write that changes nothing and otherwise
 * updates the map before calling Changed. Reads go through Find and touch only the map. In this
 * base class the hooks do nothing, so values last as long as the object.
 */
#include "engine/core/KeyValueStore.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace engine {

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

// The static gives the returned reference something to refer to after the call.
const std::filesystem::path& KeyValueStore::File() const {
    static const std::filesystem::path none;
    return none;
}

void KeyValueStore::Changed(std::string_view, const Value*) {}

bool KeyValueStore::IsUnsaved(std::string_view) const {
    return false;
}

// Bypasses Changed, so loading a value does not report it as a new change.
void KeyValueStore::Preload(std::string key, Value value) {
    cache_.insert_or_assign(std::move(key), std::move(value));
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

// Types are not converted: a key holding the float 2.0 gives `def` here.
int KeyValueStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key);
    const int* i = v != nullptr ? std::get_if<int>(v) : nullptr;
    return i != nullptr ? *i : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key);
    const float* f = v != nullptr ? std::get_if<float>(v) : nullptr;
    return f != nullptr ? *f : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string def) const {
    const Value* v = Find(key);
    const std::string* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
    return s != nullptr ? *s : std::move(def);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

// A write is skipped only if type and value both match and IsUnsaved is false; an unsaved key goes
// on to Changed again even with an equal value.
void KeyValueStore::Store(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second.index() == value.index() && !IsUnsaved(key)) {
        // Floats compare by bits: -0 must replace 0, and a NaN equals itself.
        const float* old = std::get_if<float>(&it->second);
        // The index check above ensures that `now` is non-null whenever `old` is.
        const float* now = std::get_if<float>(&value);
        bool same = old != nullptr ? std::bit_cast<uint32_t>(*old) == std::bit_cast<uint32_t>(*now)
                                   : it->second == value;
        if (same) {
            return;
        }
    }
    if (it != cache_.end()) {
        it->second = std::move(value);
    } else {
        it = cache_.emplace(std::string(key), std::move(value)).first;
    }
    Changed(key, &it->second);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (auto it = cache_.find(key); it != cache_.end()) {
        cache_.erase(it);
    }
    // Reported even when the map had no such key, so an override must accept deletes of unknown
    // keys.
    Changed(key, nullptr);
}

// Derived stores get one Cleared call, not a Changed for each key.
void KeyValueStore::DeleteAll() {
    cache_.clear();
    Cleared();
}

}  // namespace engine
