#pragma once

// The links the desktop host opens. Each is built from a fixed template and a value checked first, so
// no text from the game or its data can change what kind of link opens or smuggle in more of one.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An Android package name: two or more dot-separated parts of ASCII letters, digits and '_', each part
/// starting with a letter; 255 bytes at most ("com.happyteeth.game").
bool IsValidPackageName(std::string_view name);
/// A plain e-mail address: local part of letters, digits and ".!#$%&'*+/=?^_`{|}~-", "@", a domain of
/// dot-separated letters, digits and '-' with a top-level part of two letters or more; 254 bytes at most.
bool IsValidEmailAddress(std::string_view address);
/// A QQ number: 5 to 12 digits, not starting with 0.
bool IsValidQQNumber(std::string_view number);

/// Percent-encodes every byte but ASCII letters, digits and "-._~".
std::string PercentEncode(std::string_view text);

/// The store page of an app; none for an invalid package name.
std::optional<std::string> StorePageUrl(std::string_view packageName);
/// A new e-mail to `address` with `subject`; none for an invalid address.
std::optional<std::string> MailUrl(std::string_view address, std::string_view subject);
/// A QQ chat request to `number`; none for an invalid number.
std::optional<std::string> QQChatUrl(std::string_view number);

/// A web page: "https://" or "http://", a host of dot-separated letters, digits and '-', an optional
/// port, and an optional path, query and fragment of printable ASCII other than spaces, quotes, '<', '>',
/// '\\', '^', '`', '{', '|' and '}'; none for anything else.
std::optional<std::string> WebPageUrl(std::string_view url);

/// Whether a link may be handed to the system: http://, https:// or mailto:, with no spaces or control
/// characters.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine
