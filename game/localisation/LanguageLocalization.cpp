/*
 * Reads key=value tables into shared static dictionaries and picks picture folders by the same
 * language flag. SetLanguage changes the flag and the language table together, so texts and
 * pictures agree. It has to run before the lookups: the flag starts as English and the
 * dictionaries start empty. A missing text or picture comes back as none, which leaves the
 * fallback to the caller.
 */
#include "game/localisation/LanguageLocalization.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"

namespace {

std::map<std::string, std::string, std::less<>> ReadTable(std::string_view resource) {
    engine::Engine* e = engine::Engine::Current();
    if (e == nullptr) {
        return {};
    }
    std::optional<std::string> text = engine::LoadTextResource(e->assetDir(), resource);
    if (!text) {
        engine::Log::Warning("找不到语言文件 {}", resource);
        return {};
    }
    return LanguageLocalization::ParseTable(*text, resource);
}

std::optional<engine::Sprite> SpriteIfPresent(std::string path) {
    engine::Engine* e = engine::Engine::Current();
    // Checked first, so that a missing picture gives none instead of a Sprite whose path leads
    // nowhere. The Sprite keeps the path without an extension.
    if (e == nullptr || engine::ResolveResource(e->assetDir(), path, {".svg", ".png"}).empty()) {
        return std::nullopt;
    }
    return engine::Sprite{std::move(path)};
}

}  // namespace

std::map<std::string, std::string, std::less<>> LanguageLocalization::LoadTable(std::string_view resource) {
    return ReadTable(resource);
}

std::map<std::string, std::string, std::less<>> LanguageLocalization::ParseTable(std::string_view text,
                                                                                 std::string_view source) {
    std::map<std::string, std::string, std::less<>> table;
    int line = 0;
    while (!text.empty()) {
        // Counted before empty records are skipped, so the logged numbers match the lines of the
        // text.
        ++line;
        size_t lf = text.find('\n');
        std::string_view record = text.substr(0, lf);
        // The last record may lack a line feed: it was taken whole above, and the empty view then
        // ends the loop.
        text = lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1);
        if (record.empty()) {
            continue;
        }
        size_t eq = record.find('=');
        if (eq == std::string_view::npos) {
            engine::Log::Error("{}:{}: 语言记录缺少“=”: {}", source, line, record);
            continue;
        }
        std::string_view key = record.substr(0, eq);
        std::string_view value = record.substr(eq + 1);
        // "a=b=c" gives key "a" and value "b"; with no second "=", find returns npos and the value
        // stays whole.
        value = value.substr(0, value.find('='));
        // emplace leaves an existing entry untouched, so the first record of a repeated key wins.
        if (!table.emplace(std::string(key), std::string(value)).second) {
            engine::Log::Error("{}:{}: 重复的语言键 {}", source, line, key);
        }
    }
    return table;
}

void LanguageLocalization::SetLanguage(std::string_view lang, bool loadSubtitle) {
    IsChinese = lang == "Chinese";
    // Replaces the whole table: if the new one cannot be read, the dictionary ends up empty rather
    // than keeping texts of the previous language.
    _languageDict = LoadTable(IsChinese ? Chinese : English);
    // When false, subtitles loaded earlier stay as they are.
    if (loadSubtitle) {
        _subtitleDict = ReadTable(Subtitle);
    }
    engine::Log::Info("语言 {}", IsChinese ? "Chinese" : "English");
}

std::optional<std::string> LanguageLocalization::GetLanguage(std::string_view key) {
    auto it = _languageDict.find(key);
    return it == _languageDict.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> LanguageLocalization::GetSubtitle(std::string_view key) {
    auto it = _subtitleDict.find(key);
    return it == _subtitleDict.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<engine::Sprite> LanguageLocalization::GetSprite(std::string_view name) {
    return SpriteIfPresent(std::string(IsChinese ? CNSprite : ENGSprite) + "/" + std::string(name));
}

std::optional<engine::Sprite> LanguageLocalization::GetImg(std::string_view name) {
    return SpriteIfPresent(std::string(IsChinese ? CNSprite : ENGSprite) + "/UI/" + std::string(name));
}

void LanguageLocalization::ShowImg(engine::Image& image) {
    std::optional<engine::Sprite> sprite = GetImg(image.gameObject().name());
    image.sprite = sprite.value_or(engine::Sprite{});
    if (sprite) {
        image.SetNativeSize();
    }
}
