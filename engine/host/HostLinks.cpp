/*
 * Checks values against ASCII character rules and puts those that pass into fixed link templates,
 * returning nullopt for the rest. The store, mail and QQ builders each call their own validator
 * first, while WebPageUrl checks its input piece by piece and returns it unchanged. IsOpenableUrl
 * is a separate, broader test for a finished link, looking only at its scheme and its bytes.
 * Character classes are compared by range, so the locale has no influence and bytes of 0x80 and
 * above are never letters.
 */
#include "engine/host/HostLinks.h"

#include <algorithm>

namespace engine {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlnum(char c) {
    return IsAsciiLetter(c) || IsDigit(c);
}

bool StartsWithNoCase(std::string_view s, std::string_view lowerPrefix) {
    if (s.size() < lowerPrefix.size()) {
        return false;
    }
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != lowerPrefix[i]) {
            return false;
        }
    }
    return true;
}

// One part of a host name between dots, within the 63-byte limit of DNS. Hyphens may stand inside,
// as in "my-app", but not at either end; an empty label, as between two dots, fails.
bool IsDomainLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
        return false;
    }
    return std::all_of(label.begin(), label.end(), [](char c) { return IsAlnum(c) || c == '-'; });
}

}  // namespace

bool IsValidPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) {
        return false;
    }
    int parts = 0;
    size_t start = 0;
    // The <= matters for a trailing dot: in "com.app." start reaches 8, the size, and the empty
    // last part is rejected. With < the loop would end there and accept the name with two parts.
    while (start <= name.size()) {
        size_t dot = name.find('.', start);
        std::string_view part =
            name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || !IsAsciiLetter(part.front()) ||
            !std::all_of(part.begin(), part.end(), [](char c) { return IsAlnum(c) || c == '_'; })) {
            return false;
        }
        ++parts;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return parts >= 2;
}

bool IsValidEmailAddress(std::string_view address) {
    if (address.size() > 254) {
        return false;
    }
    const size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    std::string_view local = address.substr(0, at);
    std::string_view domain = address.substr(at + 1);
    constexpr std::string_view kLocalExtra = ".!#$%&'*+/=?^_`{|}~-";
    // Dots may separate pieces of the local part but not begin it, end it or stand in pairs. The
    // empty test comes first because front and back need at least one character.
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos || !std::all_of(local.begin(), local.end(), [&](char c) {
            return IsAlnum(c) || kLocalExtra.find(c) != std::string_view::npos;
        })) {
        return false;
    }
    const size_t lastDot = domain.rfind('.');
    if (lastDot == std::string_view::npos) {
        return false;
    }
    // Letters alone are allowed in the last part, so a numeric host does not pass.
    std::string_view top = domain.substr(lastDot + 1);
    if (top.size() < 2 || !std::all_of(top.begin(), top.end(), IsAsciiLetter)) {
        return false;
    }
    // Walks all labels, the last included, so the top-level part also gets the length limit.
    size_t start = 0;
    while (true) {
        size_t dot = domain.find('.', start);
        if (!IsDomainLabel(
                domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

bool IsValidQQNumber(std::string_view number) {
    // The size test runs first and keeps front from being called on an empty view.
    return number.size() >= 5 && number.size() <= 12 && number.front() != '0' &&
           std::all_of(number.begin(), number.end(), IsDigit);
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (IsAlnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += ch;
        } else {
            // Unsigned, since a plain char may be negative and would give a wrong index after the
            // shift. A space, 0x20, becomes "%20"; a UTF-8 character of three bytes becomes three
            // such groups.
            const auto b = static_cast<unsigned char>(ch);
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> StorePageUrl(std::string_view packageName) {
    if (!IsValidPackageName(packageName)) {
        return std::nullopt;
    }
    // A valid package name holds only letters, digits, '_' and '.', so it needs no encoding here.
    return "https://play.google.com/store/apps/details?id=" + std::string(packageName);
}

std::optional<std::string> MailUrl(std::string_view address, std::string_view subject) {
    if (!IsValidEmailAddress(address)) {
        return std::nullopt;
    }
    // The local part goes in encoded: its allowed characters include '?', '&' and '%'. The domain holds
    // only letters, digits, '-' and '.'.
    const size_t at = address.find('@');
    std::string url =
        "mailto:" + PercentEncode(address.substr(0, at)) + "@" + std::string(address.substr(at + 1));
    if (!subject.empty()) {
        // Encoding turns '&' into "%26", so text in the subject cannot start another mail field.
        url += "?subject=" + PercentEncode(subject);
    }
    return url;
}

std::optional<std::string> QQChatUrl(std::string_view number) {
    if (!IsValidQQNumber(number)) {
        return std::nullopt;
    }
    return "https://wpa.qq.com/msgrd?v=3&uin=" + std::string(number) + "&site=qq&menu=yes";
}

std::optional<std::string> WebPageUrl(std::string_view url) {
    size_t at = 0;
    if (StartsWithNoCase(url, "https://")) {
        // The host starts right after the scheme, whose length is 8 here and 7 for http.
        at = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        at = 7;
    } else {
        return std::nullopt;
    }
    const size_t hostEnd = std::min(url.find_first_of(":/?#", at), url.size());
    std::string_view host = url.substr(at, hostEnd - at);
    if (host.empty() || host.size() > 253) {
        return std::nullopt;
    }
    for (size_t start = 0;;) {
        const size_t dot = host.find('.', start);
        if (!IsDomainLabel(
                host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) {
            return std::nullopt;
        }
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    size_t rest = hostEnd;
    if (rest < url.size() && url[rest] == ':') {
        // In the same example portEnd is 16 and the port is "80". A colon with nothing after it is
        // refused.
        const size_t portEnd = std::min(url.find_first_of("/?#", rest), url.size());
        std::string_view port = url.substr(rest + 1, portEnd - rest - 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit)) {
            return std::nullopt;
        }
        rest = portEnd;
    }
    // From here rest is at '/', '?', '#' or the end. '%' is not refused, so paths that are already
    // encoded pass unchanged.
    constexpr std::string_view kRefused = "\"'<>\\^`{|}";
    const bool clean = std::all_of(url.begin() + static_cast<std::ptrdiff_t>(rest), url.end(), [&](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b > 0x20 && b < 0x7F && kRefused.find(c) == std::string_view::npos;
    });
    if (!clean) {
        return std::nullopt;
    }
    return std::string(url);
}

bool IsOpenableUrl(std::string_view url) {
    const bool scheme = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://") ||
                        StartsWithNoCase(url, "mailto:");
    return scheme && std::none_of(url.begin(), url.end(), [](char c) {
               // The unsigned cast keeps bytes of 0x80 and above from comparing as negative and
               // being counted as control characters.
               const auto b = static_cast<unsigned char>(c);
               return b <= 0x20 || b == 0x7F;
           });
}

}  // namespace engine
