#pragma once

// Readers of the online ad-delay document. Pure functions of their text: no engine, no network.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One "platform" element of the ad-delay document that counts for this app and applies to this build's
/// platform: its "name" attribute and its text.
struct AdDelayVerdict {
    std::string platform;
    std::string text;
    bool operator==(const AdDelayVerdict&) const = default;
};

struct AdDelayReading {
    std::string error;  // the document is not well-formed XML: what is wrong; empty otherwise
    std::vector<AdDelayVerdict> verdicts;  // in document order; the last one wins
    bool wellFormed() const { return error.empty(); }
};

/// Reads the ad-delay document: any root, any nesting. Every element named "platform" is a verdict. It
/// counts only if the element two levels above it (the app entry) has a child element "name" whose XML
/// text, its own tags included, contains `appName` in lower case (a case-sensitive search); it applies
/// only if its "name" attribute equals `platformName` exactly. Verdicts whose app entry, "name" child or
/// "name" attribute is missing are skipped.
AdDelayReading ReadAdDelayDocument(std::string_view xml, std::string_view appName,
                                   std::string_view platformName);

/// One app entry of the older document shape: the platform and the verdict text of its first "plaform"
/// element (spelled so).
struct OldAdDelayEntry {
    std::string platform;
    std::string text;
    bool operator==(const OldAdDelayEntry&) const = default;
};

/// Reads the older document shape: every element named "app" whose first child "name" has XML text
/// (its children's markup) containing `appName` as given yields an entry, in document order. Raises
/// std::runtime_error for text that is not well formed, or an entry whose "name", "plaform" or
/// platform "name" attribute is missing.
std::vector<OldAdDelayEntry> ReadOldAdDelayDocument(std::string_view xml, std::string_view appName);

/// "hide" in any letter case switches interstitials off; any other text, "hide " included, on.
bool IsHideVerdict(std::string_view text);

/// A date, optionally with a time of day, in the device's local time, as seconds since the Unix epoch.
/// Accepted: "2026-06-01", "2026/6/1", "2026.06.01", "2026年6月1日", each optionally followed by
/// " 13:30" or " 13:30:15" (or "T13:30:15"). None for anything else or a day that does not exist.
std::optional<double> ParseAdDelayDate(std::string_view text);
