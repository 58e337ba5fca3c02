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

using Listed = std::vector<ArtPrefetch::Listed>;

TEST(ArtPrefetchTest, AListIsKeptPerSceneWithTheScaleOfEachPicture) {
    TempAssets assets;
    const fs::path dir = assets.dir() / "cache";
    const Listed pictures{{1080, "Sprite/A"}, {1920, "Sprite/B"}, {1000, "Sprite/B"}};
    ASSERT_TRUE(ArtPrefetch::WriteList(dir, "食物健康", pictures));
    EXPECT_EQ(ArtPrefetch::ReadList(dir, "食物健康"), pictures);
    EXPECT_TRUE(ArtPrefetch::ReadList(dir, "刷牙游戏").empty());
    EXPECT_TRUE(ArtPrefetch::ReadList({}, "食物健康").empty());
}

TEST(ArtPrefetchTest, AListFileNeverLeadsOutOfTheAssetFolderNorToAnAbsurdScale) {
    TempAssets assets;
    const fs::path dir = assets.dir() / "cache";
    ASSERT_TRUE(ArtPrefetch::WriteList(dir, "S", {{1000, "Sprite/A"}}));
    fs::path file;
    for (const auto& entry : fs::directory_iterator(dir)) {
        file = entry.path();
    }
    ASSERT_FALSE(file.empty());
    std::ofstream(file, std::ios::app)
        << "1000 ../../etc/passwd\n1000 /etc/passwd\n1000 Sprite/../../x\n\n"
           "Sprite/C\nabc Sprite/C\n0 Sprite/C\n99999999 Sprite/C\n-1000 Sprite/C\n"
           "1000 \n2500 Sprite/B\n";
    EXPECT_EQ(ArtPrefetch::ReadList(dir, "S"), (Listed{{1000, "Sprite/A"}, {2500, "Sprite/B"}}));
    std::ofstream(file, std::ios::trunc) << "ht-scene-art 1\nSprite/A\n";  // another format: nothing
    EXPECT_TRUE(ArtPrefetch::ReadList(dir, "S").empty());
}

// A texture cache with a disk folder, on a software renderer of its own, over the small test pictures.
struct CacheOnItsOwnRenderer {
    CacheOnItsOwnRenderer()
        : target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateSoftwareRenderer(target.get())),
          textures(assets.dir()) {
        textures.SetRenderer(sdl.get());
        textures.SetDiskCache(assets.dir() / "cache");
    }
    TempAssets assets;
    engine::SurfacePtr target;
    engine::SdlRendererPtr sdl;
    engine::TextureCache textures;
};

TEST(ArtPrefetchTest, ABackgroundLoadMakesTheListedArtAtItsScalesAndAnAssetGoneSinceIsNotMissing) {
    CacheOnItsOwnRenderer kit;
    engine::TextureCache& textures = kit.textures;
    textures.SetSvgScale(1.25f);
    ASSERT_TRUE(ArtPrefetch::WriteList(textures.diskCache(), "Next",
                                       {{1000, "Art/halves"}, {2000, "Art/halves"}, {1000, "Gone/picture"}}));
    engine::Engine e;
    e.RegisterScene("Next", [](engine::Scene&) {});
    ArtPrefetch prefetch;
    prefetch.AfterDraw(e, textures);
    EXPECT_EQ(textures.loadedCount(), 0u);  // nothing is loading

    auto load = e.LoadSceneAsync("Next");
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    // Each loading-screen frame makes at least one picture, and as many as its time allows.
    for (int frame = 0; frame < 3; ++frame) {
        prefetch.AfterDraw(e, textures);
    }
    EXPECT_EQ(textures.loadedCount(), 1u);
    EXPECT_EQ(textures.rasterCount(), 2u);  // one per scale listed
    EXPECT_EQ(textures.rasterisedCount(), 2);
    EXPECT_TRUE(textures.missing().empty());
    EXPECT_FLOAT_EQ(textures.svgScale(), 1.25f);  // the drawing's own scale is left as it was
}

// A list keeps the pictures other roads showed, but one drawn again is listed at the scales it is drawn
// at now only: a window resized at every start must not grow the list, nor what is made ahead.
TEST(ArtPrefetchTest, APictureDrawnAgainIsListedAtItsNewScaleOnly) {
    CacheOnItsOwnRenderer kit;
    engine::TextureCache& textures = kit.textures;
    ASSERT_TRUE(
        ArtPrefetch::WriteList(textures.diskCache(), "Shown", {{1000, "Art/halves"}, {1500, "Art/other"}}));
    engine::Engine e;
    e.RegisterScene("Shown", [](engine::Scene&) {});
    e.LoadSceneNow("Shown");
    ArtPrefetch prefetch;
    for (int frame = 0; frame < ArtPrefetch::kNoteFrames; ++frame) {
        prefetch.BeforeDraw(e, textures);
        textures.SetSvgScale(2.0f);
        ASSERT_NE(textures.Raster(*textures.Get("Art/halves")), nullptr);
        prefetch.AfterDraw(e, textures);
    }
    EXPECT_EQ(ArtPrefetch::ReadList(textures.diskCache(), "Shown"),
              (Listed{{1500, "Art/other"}, {2000, "Art/halves"}}));
}

}  // namespace
