#include "engine/core/Engine.h"
#include "engine/render/ArtPrefetch.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::ArtPrefetch;
using rendertest::TempAssets;
using Paths = std::vector<std::string>;

TEST(ArtPrefetchTest, AListIsKeptPerSceneAndScale) {
    TempAssets assets;
    const fs::path dir = assets.dir() / "cache";
    ASSERT_TRUE(ArtPrefetch::WriteList(dir, "食物健康", 1.08f, {"Sprite/A", "Sprite/B"}));
    EXPECT_EQ(ArtPrefetch::ReadList(dir, "食物健康", 1.08f), (Paths{"Sprite/A", "Sprite/B"}));
    EXPECT_TRUE(ArtPrefetch::ReadList(dir, "食物健康", 2.34f).empty());
    EXPECT_TRUE(ArtPrefetch::ReadList(dir, "刷牙游戏", 1.08f).empty());
    EXPECT_TRUE(ArtPrefetch::ReadList({}, "食物健康", 1.08f).empty());
}

TEST(ArtPrefetchTest, AListFileNeverLeadsOutOfTheAssetFolder) {
    TempAssets assets;
    const fs::path dir = assets.dir() / "cache";
    ASSERT_TRUE(ArtPrefetch::WriteList(dir, "S", 1, {"Sprite/A"}));
    fs::path file;
    for (const auto& entry : fs::directory_iterator(dir)) {
        file = entry.path();
    }
    ASSERT_FALSE(file.empty());
    std::ofstream(file, std::ios::app) << "../../etc/passwd\n/etc/passwd\nSprite/../../x\n\nSprite/B\n";
    EXPECT_EQ(ArtPrefetch::ReadList(dir, "S", 1), (Paths{"Sprite/A", "Sprite/B"}));
    std::ofstream(file, std::ios::trunc) << "not a list\nSprite/A\n";  // another format: nothing
    EXPECT_TRUE(ArtPrefetch::ReadList(dir, "S", 1).empty());
}

TEST(ArtPrefetchTest, ABackgroundLoadLoadsTheListedArtAheadAndAnAssetGoneSinceIsNotMissing) {
    TempAssets assets;
    engine::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    engine::TextureCache textures(assets.dir());
    textures.SetRenderer(sdl.get());
    textures.SetDiskCache(assets.dir() / "cache");
    ASSERT_TRUE(ArtPrefetch::WriteList(textures.diskCache(), "Next", 1, {"Solid/red", "Gone/picture"}));
    engine::Engine e;
    e.RegisterScene("Next", [](engine::Scene&) {});
    ArtPrefetch prefetch;
    prefetch.AfterDraw(e, textures);
    EXPECT_EQ(textures.loadedCount(), 0u);  // nothing is loading

    auto load = e.LoadSceneAsync("Next");
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    prefetch.AfterDraw(e, textures);
    EXPECT_EQ(textures.loadedCount(), 1u);
    EXPECT_TRUE(textures.missing().empty());
}

}  // namespace
