#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// One positional argument of a message: a boxed integer, boolean, float or string.
using MessageValue = std::variant<bool, int, float, std::string>;

/// The payload of a message, made by the sender and shared by every handler of one dispatch.
/// The message catalogue fixes, per key, what `Key` means and which type sits at each `Value` position.
class MessageEntity {
public:
    /// Stores `obj` only when it holds at least one element: a sender passing the empty array produces a
    /// payload whose `Value` is null, not empty.
    MessageEntity(std::optional<std::string> key, std::vector<MessageValue> obj) : Key(std::move(key)) {
        if (!obj.empty()) {
            Value = std::move(obj);
        }
    }

    /// Short text argument (a level key, an animation cue, a letter name); null when unused.
    std::optional<std::string> Key;
    /// Positional arguments; null when the sender passed none.
    std::optional<std::vector<MessageValue>> Value;

    /// Value[index] if it exists and holds a `T`, else nullptr: a sender that disagrees with its handlers
    /// about a position yields nothing instead of a crash.
    template <class T>
    const T* Get(std::size_t index) const {
        if (!Value || index >= Value->size()) {
            return nullptr;
        }
        return std::get_if<T>(&(*Value)[index]);
    }
};
