#include "engine/render/RasterDiskCache.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using namespace rendertest;
using engine::RasterDiskCache;
using engine::TextureCache;

// A texture cache on a software renderer of its own, over the small test pictures.
class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest()
        : target_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl_(SDL_CreateSoftwareRenderer(target_.get())),
          cache_(assets_.dir()) {
        cache_.SetRenderer(sdl_.get());
    }
    ~TextureCacheTest() override {
        std::error_code ec;
        fs::remove_all(diskDir(), ec);
    }
    fs::path diskDir() const { return assets_.dir() / "cache"; }
    // A fresh cache over the same assets and disk folder, as on the next start.
    TextureCache NextStart(float scale) const {
        TextureCache c(assets_.dir());
        c.SetRenderer(sdl_.get());
        c.SetSvgScale(scale);
        c.SetDiskCache(diskDir());
        return c;
    }
    TempAssets assets_;
    engine::SurfacePtr target_;
    engine::SdlRendererPtr sdl_;
    TextureCache cache_;
};

TEST(SvgSizeTest, ReadsWholePixelWidthAndHeightOfTheRootElementOnly) {
    struct Case {
        const char* doc;
        bool ok;
        int w, h;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)", true, 20,
         10},
        {"<?xml version=\"1.0\"?>\n<svg\n  height='7px' width='300'><rect width=\"1\" height=\"1\"/></svg>",
         true, 300, 7},
        {R"(<svg viewBox="0 0 20 10"><rect width="5" height="5"/></svg>)", false, 0,
         0},                                                 // size from elsewhere
        {R"(<svg width="20.5" height="10">)", false, 0, 0},  // not whole pixels: left to the rasteriser
        {R"(<svg width="50%" height="10">)", false, 0, 0},
        {R"(<svg width="2cm" height="1cm">)", false, 0, 0},
        {R"(<svg stroke-width="3" height="10">)", false, 0, 0},  // only a word that ends in "width"
        {R"(<svgx width="1" height="1">)", false, 0, 0},
        {R"(<svg width="0" height="10">)", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        EXPECT_EQ(TextureCache::ReadSvgSize(c.doc, w, h), c.ok) << c.doc;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.doc;
            EXPECT_EQ(h, c.h) << c.doc;
        }
    }
}

TEST_F(TextureCacheTest, AnSvgIsRasterisedOnceWhenFirstDrawnAtTheScaleItIsDrawn) {
    cache_.SetSvgScale(1.5f);
    const engine::TextureEntry* e = cache_.Get("Art/halves");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->nativeW, 20);
    EXPECT_EQ(e->nativeH, 10);
    EXPECT_EQ(cache_.rasterisedCount(), 0);  // known, not yet shown
    SDL_Texture* t = cache_.Texture(*e);
    ASSERT_NE(t, nullptr);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 15);
    EXPECT_EQ(cache_.Texture(*cache_.Get("Art/halves")), t);
    EXPECT_EQ(cache_.rasterisedCount(), 1);
}

// The world and a canvas can show one picture at two sizes: each gets its own rasterisation, and a
// third scale takes the place of the one asked for least recently.
TEST_F(TextureCacheTest, APictureIsRasterisedOncePerScaleItIsDrawnAt) {
    const engine::TextureEntry* e = cache_.Get("Art/halves");
    ASSERT_NE(e, nullptr);
    const auto sizeAt = [&](float scale) {
        cache_.SetSvgScale(scale);
        cache_.BeginFrame();
        const engine::TextureRaster* r = cache_.Raster(*e);
        return r != nullptr ? r->w * 1000 + r->h : 0;
    };
    EXPECT_EQ(sizeAt(1.0f), 20'010);
    EXPECT_EQ(sizeAt(2.0f), 40'020);
    EXPECT_EQ(sizeAt(1.0f), 20'010);
    EXPECT_EQ(cache_.rasterisedCount(), 2);
    EXPECT_EQ(sizeAt(3.0f), 60'030);  // in place of 2.0, drawn longest ago
    EXPECT_EQ(sizeAt(1.0f), 20'010);
    EXPECT_EQ(cache_.rasterisedCount(), 3);
    EXPECT_EQ(cache_.rasterCount(), 2u);
}

// Drawn bigger than its scene's scale, a picture is made bigger too, in few sizes: a picture that grows
// or pulses reuses one made at least as big, up to twice what it shows.
TEST_F(TextureCacheTest, APictureDrawnBiggerIsMadeBiggerInFewSizes) {
    const engine::TextureEntry* e = cache_.Get("Art/halves");  // 20 x 10
    ASSERT_NE(e, nullptr);
    struct Case {
        float shown;
        int width;  // of the rasterisation drawn
    };
    const Case cases[] = {
        {1.0f, 20}, {1.2f, 20},  // about the scene's size: the one made for it
        {2.0f, 48},              // 1.25 to the fourth: 2.44 (the rasteriser keeps the proportions)
        {1.6f, 48}, {2.4f, 48},  // what 2.44 serves
        {0.5f, 20}, {3.0f, 61},  // beyond it: 1.25 to the fifth
    };
    for (const Case& c : cases) {
        cache_.BeginFrame();
        const engine::TextureRaster* r = cache_.RasterFor(*e, 1.0f, c.shown);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->w, c.width) << c.shown;
    }
    EXPECT_EQ(cache_.rasterisedCount(), 3);
    // However far it is blown up, a picture is made at most 4096 pixels across.
    const engine::TextureRaster* huge = cache_.RasterFor(*e, 1.0f, 1000.0f);
    ASSERT_NE(huge, nullptr);
    EXPECT_LE(huge->w, 4096);
    EXPECT_GT(huge->w, 3000);
}

// A picture scaled once and left so is made for its size after a few frames, and drawn one to one; one
// that changes size, or shows at two sizes in a frame, keeps the scene's.
TEST_F(TextureCacheTest, APictureThatKeepsItsSizeIsMadeForIt) {
    const engine::TextureEntry* e = cache_.Get("Art/halves");  // 20 x 10
    ASSERT_NE(e, nullptr);
    const auto width = [&](std::initializer_list<float> shownThisFrame) {
        cache_.BeginFrame();
        int w = 0;
        for (const float shown : shownThisFrame) {
            w = cache_.RasterFor(*e, 1.0f, shown)->w;
        }
        return w;
    };
    for (int frame = 1; frame < TextureCache::kHeldFrames; ++frame) {
        ASSERT_EQ(width({0.6f}), 20) << frame;
    }
    EXPECT_EQ(width({0.6f}), 12);
    EXPECT_EQ(width({0.6f, 0.6f}), 12);  // made: any frame draws it so
    for (int frame = 0; frame < 2 * TextureCache::kHeldFrames; ++frame) {
        ASSERT_EQ(width({0.5f, 0.7f}), 20) << frame;                                // two sizes a frame
        ASSERT_EQ(width({0.4f + 0.01f * static_cast<float>(frame)}), 20) << frame;  // shrinking
    }
    // Coming to rest at one size after another, it is animated: made for one more rest, then no more.
    const float rests[] = {0.7f, 0.8f};
    const int made[] = {14, 20};
    for (size_t i = 0; i < std::size(rests); ++i) {
        for (int frame = 0; frame <= TextureCache::kHeldFrames; ++frame) {
            width({rests[i]});
        }
        EXPECT_EQ(width({rests[i]}), made[i]) << rests[i];
    }
}

TEST_F(TextureCacheTest, RasterisationsNotDrawnSinceAFrameAreDroppedAndMadeAgainWhenDrawn) {
    const engine::TextureEntry* halves = cache_.Get("Art/halves");
    const engine::TextureEntry* png = cache_.Get("Solid/red");
    ASSERT_NE(halves, nullptr);
    ASSERT_NE(png, nullptr);
    ASSERT_NE(cache_.Raster(*halves), nullptr);
    ASSERT_NE(cache_.Raster(*png), nullptr);
    cache_.BeginFrame();
    const std::uint64_t since = cache_.frame();
    cache_.DropUnusedSince(since);
    EXPECT_EQ(cache_.rasterCount(), 1u);          // the PNG is loaded once, with its entry
    EXPECT_EQ(cache_.Get("Art/halves"), halves);  // the entry, and so its size, stays
    EXPECT_NE(cache_.Raster(*halves), nullptr);
    EXPECT_EQ(cache_.rasterisedCount(), 2);
    cache_.DropUnusedSince(since);  // drawn in the frame: kept
    EXPECT_EQ(cache_.rasterCount(), 2u);
}

TEST_F(TextureCacheTest, TheDeclaredSizeIsTheSizeTheRasteriserGives) {
    // Sizes taken from the file must agree with what rasterising at native size yields.
    const char* docs[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="37" height="23" viewBox="0 0 74 46"><circle cx="37" cy="23" r="20" fill="#f00"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64px" height="9px"><rect width="64" height="9" fill="#0f0"/></svg>)",
    };
    for (const char* doc : docs) {
        int w = 0;
        int h = 0;
        ASSERT_TRUE(TextureCache::ReadSvgSize(doc, w, h));
        SDL_RWops* rw = SDL_RWFromConstMem(doc, static_cast<int>(std::strlen(doc)));
        engine::SurfacePtr s(IMG_LoadSVG_RW(rw));
        SDL_RWclose(rw);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, w) << doc;
        EXPECT_EQ(s->h, h) << doc;
    }
}

TEST_F(TextureCacheTest, AnSvgWithoutAPlainSizeIsMeasuredByRasterising) {
    std::ofstream(assets_.dir() / "Art/box.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 12 8"><rect width="12" height="8"/></svg>)";
    const engine::TextureEntry* e = cache_.Get("Art/box");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->nativeW, 12);
    EXPECT_EQ(e->nativeH, 8);
    EXPECT_NE(cache_.Texture(*e), nullptr);
}

TEST_F(TextureCacheTest, ASecondStartReadsTheRasterisedPictureFromTheDiskCache) {
    TextureCache first = NextStart(1.5f);
    ASSERT_NE(first.Texture(*first.Get("Art/halves")), nullptr);
    EXPECT_EQ(first.rasterisedCount(), 1);
    EXPECT_EQ(first.diskHitCount(), 0);
    first.FlushDiskCache();

    TextureCache second = NextStart(1.5f);
    ASSERT_NE(second.Texture(*second.Get("Art/halves")), nullptr);
    EXPECT_EQ(second.rasterisedCount(), 0);
    EXPECT_EQ(second.diskHitCount(), 1);

    TextureCache otherScale = NextStart(2.0f);  // another scale is another picture
    ASSERT_NE(otherScale.Texture(*otherScale.Get("Art/halves")), nullptr);
    EXPECT_EQ(otherScale.rasterisedCount(), 1);
}

// Asked for 56 x 34, the rasteriser keeps the 37 x 23 proportions and gives 55 x 34: such a picture used to
// be rasterised again on every start (a full-screen background cost a fifth of a second each time).
TEST_F(TextureCacheTest, APictureTheRasteriserRoundsDifferentlyIsStillKeptOnDisk) {
    std::ofstream(assets_.dir() / "Art/odd.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="37" height="23"><rect width="37" height="23" fill="#f00"/></svg>)";
    TextureCache first = NextStart(1.5f);
    SDL_Texture* made = first.Texture(*first.Get("Art/odd"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(first.rasterisedCount(), 1);
    first.FlushDiskCache();
    int w = 0;
    int h = 0;
    SDL_QueryTexture(made, nullptr, nullptr, &w, &h);

    TextureCache second = NextStart(1.5f);
    SDL_Texture* read = second.Texture(*second.Get("Art/odd"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(second.rasterisedCount(), 0);
    EXPECT_EQ(second.diskHitCount(), 1);
    int rw = 0;
    int rh = 0;
    SDL_QueryTexture(read, nullptr, nullptr, &rw, &rh);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    // A file of some other size is not taken for it.
    const RasterDiskCache disk(diskDir());
    std::string bytes;
    {
        std::ifstream in(assets_.dir() / "Art/odd.svg", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(disk.Read(RasterDiskCache::ContentKey(bytes), 1.5f, w, h), nullptr);
    EXPECT_EQ(disk.Read(RasterDiskCache::ContentKey(bytes), 1.5f, w * 2, h), nullptr);
}

TEST_F(TextureCacheTest, DiskCachedPixelsAreTheRasterisedPixels) {
    std::string bytes;
    {
        std::ifstream in(assets_.dir() / "Art/halves.svg", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    TextureCache first = NextStart(1.5f);
    ASSERT_NE(first.Texture(*first.Get("Art/halves")), nullptr);
    first.FlushDiskCache();
    const RasterDiskCache disk(diskDir());
    engine::SurfacePtr stored = disk.Read(RasterDiskCache::ContentKey(bytes), 1.5f, 30, 15);
    ASSERT_NE(stored, nullptr);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    engine::SurfacePtr direct(IMG_LoadSizedSVG_RW(rw, 30, 15));
    SDL_RWclose(rw);
    ASSERT_NE(direct, nullptr);
    engine::SurfacePtr argb(SDL_ConvertSurfaceFormat(direct.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(stored->pitch, argb->pitch);
    EXPECT_EQ(std::memcmp(stored->pixels, argb->pixels, static_cast<size_t>(argb->pitch) * 15), 0);
}

// Each way a cache file can be wrong reads as absent, and the picture is rasterised again.
TEST_F(TextureCacheTest, ADamagedOrStaleCacheFileIsIgnoredAndRewritten) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"a pixel flipped",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(-3, std::ios::end);
             io.put('\x5a');
         }},
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 7); }},
        {"longer than it says",
         [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "x"; }},
        {"header only", [](const fs::path& f) { fs::resize_file(f, 40); }},
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"written for other content",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(8);
             io.put('\x01');
         }},
    };
    TextureCache first = NextStart(1.5f);
    ASSERT_NE(first.Texture(*first.Get("Art/halves")), nullptr);
    first.FlushDiskCache();
    fs::path file;
    for (const auto& entry : fs::directory_iterator(diskDir())) {
        file = entry.path();
    }
    ASSERT_FALSE(file.empty());
    for (const Case& c : cases) {
        c.spoil(file);
        TextureCache next = NextStart(1.5f);
        SDL_Texture* t = next.Texture(*next.Get("Art/halves"));
        EXPECT_NE(t, nullptr) << c.what;
        EXPECT_EQ(next.rasterisedCount(), 1) << c.what;
        EXPECT_EQ(next.diskHitCount(), 0) << c.what;
        next.FlushDiskCache();
        TextureCache after = NextStart(1.5f);  // and the rewritten file serves again
        EXPECT_NE(after.Texture(*after.Get("Art/halves")), nullptr) << c.what;
        EXPECT_EQ(after.diskHitCount(), 1) << c.what;
    }
}

TEST_F(TextureCacheTest, AChangedPictureIsNotServedFromTheCacheOfTheOldOne) {
    TextureCache first = NextStart(1.5f);
    ASSERT_NE(first.Texture(*first.Get("Art/halves")), nullptr);
    std::ofstream(assets_.dir() / "Art/halves.svg", std::ios::trunc)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="#00ff00"/></svg>)";
    TextureCache next = NextStart(1.5f);
    ASSERT_NE(next.Texture(*next.Get("Art/halves")), nullptr);
    EXPECT_EQ(next.rasterisedCount(), 1);
    EXPECT_EQ(next.diskHitCount(), 0);
}

TEST_F(TextureCacheTest, AnUnwritableCacheFolderStillDrawsAndWarnsOnce) {
    std::ofstream(assets_.dir() / "blocker") << "a file where the folder should be";
    engine::LogCapture log;
    TextureCache c(assets_.dir());
    c.SetRenderer(sdl_.get());
    c.SetSvgScale(1.5f);
    c.SetDiskCache(assets_.dir() / "blocker" / "cache");
    fs::copy_file(assets_.dir() / "Art/halves.svg", assets_.dir() / "Art/again.svg");
    EXPECT_NE(c.Texture(*c.Get("Art/halves")), nullptr);
    EXPECT_NE(c.Texture(*c.Get("Art/again")), nullptr);
    c.FlushDiskCache();
    EXPECT_EQ(log.Count("cannot keep rasterised art"), 1u);
    EXPECT_TRUE(c.missing().empty());
}

}  // namespace
