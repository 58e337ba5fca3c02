#pragma once

#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The current language, its text tables and language-dependent pictures. The choice is not stored:
/// every run starts in the language its first `LanguageMgr` sets.
class LanguageLocalization {
public:
    /// True for Chinese, false for English.
    static inline bool IsChinese = false;
    static inline std::map<std::string, std::string, std::less<>> _languageDict;
    static inline std::map<std::string, std::string, std::less<>> _subtitleDict;

    static constexpr const char* Chinese = "LanguageLocalization/Chinese";
    static constexpr const char* English = "LanguageLocalization/English";
    static constexpr const char* Subtitle = "LanguageLocalization/Subtitle";
    static constexpr const char* CNSprite = "LanguageLocalization/Sprites/CNSprite";
    static constexpr const char* ENGSprite = "LanguageLocalization/Sprites/ENGSprite";

    /// Switches to "Chinese" (any other text means English) and loads that language's table; with
    /// `loadSubtitle` also the subtitle table.
    static void SetLanguage(std::string_view lang, bool loadSubtitle);
    /// The text for `key` in the current language; none when absent.
    static std::optional<std::string> GetLanguage(std::string_view key);
    static std::optional<std::string> GetSubtitle(std::string_view key);
    /// The picture `name` of the current language's sprite folder; none when there is no such picture.
    static std::optional<engine::Sprite> GetSprite(std::string_view name);
    /// The picture `name` of the current language's "UI" sprite folder; none when absent.
    static std::optional<engine::Sprite> GetImg(std::string_view name);
    /// Shows on `image` the GetImg picture named like the image's own object, at its native size; a
    /// missing picture leaves the image without one, never with the other language's.
    static void ShowImg(engine::Image& image);

    /// The table at `resource` read and parsed, leaving the current language alone; empty when absent.
    static std::map<std::string, std::string, std::less<>> LoadTable(std::string_view resource);

    /// Reads a text table: records split at line feeds (a carriage return before one stays in the
    /// value), empty records skipped, each record "key=value" (text after a second "=" is dropped). A
    /// record without "=" or a repeated key is a content error: logged with `source`, and skipped.
    static std::map<std::string, std::string, std::less<>> ParseTable(std::string_view text,
                                                                      std::string_view source);
};
