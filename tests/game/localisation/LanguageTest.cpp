/*
 * Checks the language tables at three levels: parsing text, switching language in a running
 * engine, and the content of the game's own assets. The switching test writes a tiny asset
 * directory of its own, so its expected words do not depend on the real tables. Its scene builder
 * counts its runs, which shows whether a switch rebuilt the scene. The content test then loads the
 * real tables and compares the two languages with each other.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/LanguageMgr.h"
#include "game/localisation/UI_LanguageMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// Records end at a newline and empty ones are skipped. The key runs to the first '=' and the value
// to the second, so "a=1=ignored=too" gives a → "1". An empty key or an empty value is still a
// record.
TEST(LanguageTable, RecordFormat) {
    struct Case {
        const char* text;
        std::map<std::string, std::string, std::less<>> want;
    } cases[] = {
        {"a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"a=1=ignored=too\n", {{"a", "1"}}},
        {"\n\na=1\n\n", {{"a", "1"}}},
        {"a=1\r\nb=2\r\n", {{"a", "1\r"}, {"b", "2\r"}}},  // a carriage return stays in the value
        {"a=\n", {{"a", ""}}},
        {"=x\n", {{"", "x"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageLocalization::ParseTable(c.text, "test"), c.want) << c.text;
    }
}

TEST(LanguageTable, ContentErrorsAreReportedAndSkipped) {
    engine::LogCapture log;
    auto table = LanguageLocalization::ParseTable("a=1\nbroken\na=2\nc=3", "Chinese");
    EXPECT_EQ(table, (std::map<std::string, std::string, std::less<>>{{"a", "1"}, {"c", "3"}}));
    EXPECT_TRUE(log.Contains("Chinese:2"));
    EXPECT_TRUE(log.Contains("Chinese:3"));
}

class LanguageSwitchTest : public ::testing::Test {
protected:
    LanguageSwitchTest() {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("ht_language_test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "LanguageLocalization/Sprites/CNSprite/UI");
        std::ofstream(dir / "LanguageLocalization/Chinese.txt") << "hello=你好\n";
        std::ofstream(dir / "LanguageLocalization/English.txt") << "hello=Hello\n";
        std::ofstream(dir / "LanguageLocalization/Sprites/CNSprite/UI/开始.svg") << "<svg/>";
        engine::EngineConfig cfg;
        cfg.assetDir = dir;
        e = std::make_unique<engine::Engine>(cfg);
        // This flag is static and outlives the engine, so it is set again for the manager to act
        // as the first of a run.
        LanguageMgr::_isFirstTimeSetLanguage = true;
        e->RegisterScene("Menu", [this](engine::Scene& s) {
            // Runs on each load of "Menu": `builds` counts the loads and `panel` is pointed at the
            // new scene's object.
            ++builds;
            s.CreateObject("LanguageMgr").AddComponent<LanguageMgr>().CurrentLanguage = Language::English;
            panel = &s.CreateObject("Panel").AddComponent<UI_LanguageMgr>();
        });
        e->RegisterScene("Other", [](engine::Scene& s) { s.CreateObject("x"); });
    }
    // The engine is destroyed before its asset directory is removed.
    ~LanguageSwitchTest() override {
        e.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> e;
    // Belongs to the current "Menu" scene; do not use it once another scene is loaded.
    UI_LanguageMgr* panel = nullptr;
    int builds = 0;
};

TEST_F(LanguageSwitchTest, TheFirstManagerSetsTheLanguageAndSwitchingReloadsOnlyOnAChange) {
    e->LoadSceneNow("Menu");
    EXPECT_FALSE(LanguageLocalization::IsChinese);
    EXPECT_EQ(LanguageLocalization::GetLanguage("hello"), "Hello");
    EXPECT_EQ(LanguageLocalization::GetLanguage("absent"), std::nullopt);

    panel->SetEnglish();  // already English: nothing
    e->Step(1.0 / 60);
    EXPECT_EQ(builds, 1);

    // The flag changes within the call, and the scene has been rebuilt by the end of the next
    // step. The builder asks for English again, yet Chinese stays.
    panel->SetChinese();
    EXPECT_TRUE(LanguageLocalization::IsChinese);
    e->Step(1.0 / 60);
    EXPECT_EQ(builds, 2);  // reloaded at once, not through the loading screen
    EXPECT_EQ(e->activeSceneName(), "Menu");
    EXPECT_EQ(LanguageLocalization::GetLanguage("hello"), "你好");
    // The picture is found through the file the fixture wrote, and its texture path has no
    // extension. A name without a file gives an empty result.
    ASSERT_TRUE(LanguageLocalization::GetImg("开始"));
    EXPECT_EQ(LanguageLocalization::GetImg("开始")->texture, "LanguageLocalization/Sprites/CNSprite/UI/开始");
    EXPECT_FALSE(LanguageLocalization::GetImg("没有"));

    // Coming back later in the run keeps the chosen language, not the scene's own setting.
    e->LoadScene("Other");
    e->Step(1.0 / 60);
    e->LoadScene("Menu");
    e->Step(1.0 / 60);
    EXPECT_TRUE(LanguageLocalization::IsChinese);
}

}  // namespace

namespace {

// The game's own tables: every text in both languages, and every language picture in both folders.
TEST(LanguageContent, TablesAndPicturesComeInBothLanguages) {
    engine::EngineConfig cfg;
    cfg.assetDir = HT_SOURCE_ASSET_DIR;
    engine::Engine e(cfg);
    engine::LogCapture log;
    auto zh = LanguageLocalization::LoadTable(LanguageLocalization::Chinese);
    auto en = LanguageLocalization::LoadTable(LanguageLocalization::English);
    auto subtitles = LanguageLocalization::LoadTable(LanguageLocalization::Subtitle);
    EXPECT_FALSE(log.Contains("LanguageLocalization")) << "no content errors";
    // With both tables empty the loops below would pass without comparing anything.
    ASSERT_FALSE(zh.empty());
    EXPECT_FALSE(subtitles.empty());
    // Looked up in both directions, because one loop alone would miss a key that exists only in
    // the other table.
    for (const auto& [key, value] : zh) {
        EXPECT_TRUE(en.contains(key)) << key;
    }
    for (const auto& [key, value] : en) {
        EXPECT_TRUE(zh.contains(key)) << key;
    }
    namespace fs = std::filesystem;
    const fs::path root = fs::path(HT_SOURCE_ASSET_DIR) / "LanguageLocalization/Sprites";
    for (const auto& entry : fs::recursive_directory_iterator(root / "CNSprite")) {
        if (entry.is_regular_file()) {
            // The relative path keeps subfolder and extension, so "UI/x.svg" under CNSprite must
            // exist as "UI/x.svg" under ENGSprite.
            const fs::path rel = fs::relative(entry.path(), root / "CNSprite");
            EXPECT_TRUE(fs::exists(root / "ENGSprite" / rel)) << rel;
        }
    }
}

}  // namespace
