#include "engine/render/PngWriter.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <cstring>

namespace {

using namespace rendertest;

// Every pixel differs from its neighbours in every channel, alpha included, so a channel written in the
// wrong place or a row off by one shows.
Rgba8 Pattern(int x, int y) {
    return {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53 + x * 3),
            static_cast<std::uint8_t>((x ^ y) * 11), static_cast<std::uint8_t>(255 - x * 5 - y)};
}

TEST(PngWriterTest, WritesThePixelsOfEachSurfaceFormatAsTheyAre) {
    TempAssets assets;
    const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ABGR1555,
                              SDL_PIXELFORMAT_RGB888};
    const int w = 13;  // an odd width: rows whose pitch is not a power of two
    const int h = 7;
    for (const Uint32 format : formats) {
        engine::SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        FillRgba(rgba.get(), Pattern);
        engine::SurfacePtr s(SDL_ConvertSurfaceFormat(rgba.get(), format, 0));
        ASSERT_NE(s, nullptr);
        // What the format itself keeps of the pattern is what the file must hold.
        engine::SurfacePtr expected(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
        const fs::path file = assets.dir() / (std::string(SDL_GetPixelFormatName(format)) + ".png");
        std::string why;
        ASSERT_TRUE(engine::WritePng(*s, file, &why)) << why;
        engine::SurfacePtr raw(IMG_Load(file.string().c_str()));
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        engine::SurfacePtr read(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_EQ(read->w, w);
        ASSERT_EQ(read->h, h);
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(std::memcmp(static_cast<Uint8*>(read->pixels) + y * read->pitch,
                                  static_cast<Uint8*>(expected->pixels) + y * expected->pitch,
                                  static_cast<size_t>(w) * 4),
                      0)
                << SDL_GetPixelFormatName(format) << " row " << y;
        }
    }
}

TEST(PngWriterTest, AFileThatCannotBeMadeIsAnErrorAndLeavesNothing) {
    TempAssets assets;
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    std::string why;
    EXPECT_FALSE(engine::WritePng(*s, assets.dir() / "no such folder" / "shot.png", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(fs::exists(assets.dir() / "no such folder"));
}

}  // namespace
