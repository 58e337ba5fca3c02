#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

/// How many bytes of a line's text fit in the wrap width, at a character boundary.
using LineFit = std::function<size_t(std::string_view text)>;

/// Breaks UTF-8 text into the lines it is drawn on: at every line break ("\n"; a "\r" before it is
/// dropped), and wherever a line would grow wider than `fit` allows. English breaks between words (a
/// word longer than a line is cut); Chinese between any two characters, except that a closing mark
/// (，。！？、”）》…) never starts a line and an opening one (“（《) never ends one. Spaces at a break are
/// dropped. An empty paragraph is an empty line; without `fit` only line breaks break.
std::vector<std::string_view> BreakLines(std::string_view utf8, const LineFit& fit);

/// Bytes of the UTF-8 character that starts `text` (1 for a stray byte, 0 for empty text).
size_t Utf8Length(std::string_view text);

}  // namespace engine
