/*
 * Checks the promoted-apps list from both ends: the shipped file has to hold enough usable
 * entries, and broken data has to leave an empty or shorter list without failing. The list is read
 * from the current engine's asset folder, so the tests that read a file build an Engine on a
 * folder first, with PromoAssets swapping in a list of the test's choosing. The filter
 * UsableEntries takes its entries directly and is tested without an engine.
 */
#include "game/services/UIMoreGameConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/host/HostLinks.h"
#include "game/core/ConfigManagerByJson.h"
#include "tests/game/services/PromoTestKit.h"

namespace {

std::vector<std::string> Names(const std::vector<SpreadUINode>& list) {
    std::vector<std::string> out;
    for (const SpreadUINode& n : list) {
        out.push_back(n.Name);
    }
    return out;
}

TEST(UIMoreGameConfigTest, TheShippedListPromotesAppsWithIconsNamesAndValidPackages) {
    // Captures from before the engine exists, so the count at the end covers the whole run.
    engine::LogCapture log;
    engine::EngineConfig cfg;
    cfg.assetDir = HT_SOURCE_ASSET_DIR;
    engine::Engine e(cfg);
    const std::vector<SpreadUINode>& list = UIMoreGameConfig::Instance().SpreadUIList();
    ASSERT_GE(list.size(), 5u);  // more apps than the entrance has slots, so the row fills
    std::set<std::string> names;
    for (const SpreadUINode& app : list) {
        SCOPED_TRACE(app.Name);
        EXPECT_TRUE(names.insert(app.Name).second) << "names are the keys taps are matched by";
        EXPECT_FALSE(app.GlobalName.empty());
        EXPECT_TRUE(engine::IsValidPackageName(app.Packname));
        EXPECT_FALSE(engine::ResolveResource(cfg.assetDir, app.IconPath(), {".svg", ".png"}).empty());
    }
    // Read once: a second reader gets the same list, and nothing is read or logged again.
    EXPECT_EQ(&UIMoreGameConfig::Instance().SpreadUIList(), &list);
    EXPECT_EQ(log.Count("更多游戏列表:"), 1u);
}

TEST(UIMoreGameConfigTest, AMissingOrMalformedListIsLoggedOnceAndPromotesNothing) {
    // From the second on: a list cut short, text that is no JSON, a number in place of the list,
    // and a number in place of a package. The last shows that one field of the wrong type costs
    // the whole list, not just its entry.
    const char* const cases[] = {
        "",  // no resource at all
        "{\"SpreadUIList\": [",
        "not json",
        "{\"SpreadUIList\": 3}",
        R"({"SpreadUIList": [{"Name": "恐龙乐园", "Packname": 7}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Declared before the engine, so the folder is removed after the engine is gone.
        PromoAssets assets(text);
        engine::LogCapture log;
        engine::EngineConfig cfg;
        cfg.assetDir = assets.Path();
        engine::Engine e(cfg);
        UIMoreGameConfig& config = UIMoreGameConfig::Instance();
        EXPECT_TRUE(config.SpreadUIList().empty());
        // Asked again on purpose: an empty result counts as read, so the failure is not logged a
        // second time.
        EXPECT_TRUE(config.SpreadUIList().empty());
        EXPECT_TRUE(log.Contains(ConfigManagerByJson::kParseError));
        EXPECT_EQ(log.Count("更多游戏列表读取失败"), 1u);
    }
}

TEST(UIMoreGameConfigTest, EntriesWithoutANameOrAValidPackageAreDropped) {
    // The first and last entries are usable; each one between them breaks a single rule for the
    // name or the package.
    const std::vector<SpreadUINode> read = {
        {"恐龙乐园", "Dino Park", "com.happyteeth.dinopark", "MoreGames/DinoPark"},
        {"", "No Name", "com.happyteeth.noname", "MoreGames/DinoPark"},
        {"空包名", "Empty", "", "MoreGames/DinoPark"},
        {"一段", "One part", "dinopark", "MoreGames/DinoPark"},
        {"数字开头", "Digit", "com.1happy.teeth", "MoreGames/DinoPark"},
        {"带空格", "Space", "com.happy teeth.game", "MoreGames/DinoPark"},
        {"链接", "Link", "https://example.com/app", "MoreGames/DinoPark"},
        {"引号", "Quote", "com.happy\".teeth", "MoreGames/DinoPark"},
        {"海洋朋友", "Ocean Friends", "com.happyteeth.ocean_friends", "MoreGames/OceanFriends"},
    };
    engine::LogCapture log;
    const std::vector<SpreadUINode> kept = UIMoreGameConfig::UsableEntries(read);
    EXPECT_EQ(Names(kept), (std::vector<std::string>{"恐龙乐园", "海洋朋友"}));
    // One line for each dropped entry: 9 read less 2 kept makes 7.
    EXPECT_EQ(log.Count("更多游戏列表: 丢弃"), read.size() - 2);
}

TEST(UIMoreGameConfigTest, AKeptPackageIsOneTheHostOpens) {
    // No expected verdicts are given, because the filter and the host's own check need only agree.
    // The two long names have 255 and 256 characters, so a length limit that just one of the
    // checks applies there would show.
    const std::string cases[] = {
        "com.happyteeth.dinopark",
        "a.b",
        "A_1.b_2",
        "com",
        "com.",
        ".com",
        "com..x",
        "1com.x",
        "com.x-y",
        "com.x y",
        "com.例子",
        "com.x/y",
        "a." + std::string(253, 'b'),
        "a." + std::string(254, 'b'),
        "",
    };
    for (const std::string& package : cases) {
        SCOPED_TRACE(package);
        const bool kept =
            !UIMoreGameConfig::UsableEntries({{"应用", "App", package, "MoreGames/DinoPark"}}).empty();
        EXPECT_EQ(kept, engine::IsValidPackageName(package));
    }
}

}  // namespace
