#include "engine/render/RasterDiskCache.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>

namespace {

using namespace rendertest;
using engine::RasterDiskCache;
using engine::SurfacePtr;

constexpr int kW = 8;
constexpr int kH = 4;
constexpr std::uintmax_t kFileBytes = 40 + kW * kH * 4;  // header and pixels

// A picture whose every pixel is `value`.
SurfacePtr Picture(Uint32 value, int w = kW, int h = kH) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int i = 0; i < w * h; ++i) {
        static_cast<Uint32*>(s->pixels)[i] = value;
    }
    return s;
}

// The value of the first pixel stored for `key` at scale 1, or nothing when the file reads as absent.
std::optional<Uint32> Stored(const RasterDiskCache& cache, std::uint64_t key) {
    const SurfacePtr s = cache.Read(key, 1.0f, kW, kH);
    return s ? std::optional<Uint32>(*static_cast<const Uint32*>(s->pixels)) : std::nullopt;
}

class RasterDiskCacheTest : public ::testing::Test {
protected:
    fs::path dir() const { return assets_.dir() / "cache"; }
    // Sets a file's time of last use `hoursAgo` hours back.
    static void Age(const fs::path& file, int hoursAgo) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    }
    TempAssets assets_;
};

TEST_F(RasterDiskCacheTest, WritesHandedOverAreOnDiskAfterFlush) {
    RasterDiskCache cache(dir());
    EXPECT_TRUE(cache.WriteLater(1, 1.0f, Picture(0xff112233)));
    EXPECT_TRUE(cache.WriteLater(2, 1.0f, Picture(0x80445566)));
    cache.Flush();
    EXPECT_EQ(Stored(cache, 1), 0xff112233u);
    EXPECT_EQ(Stored(cache, 2), 0x80445566u);
    EXPECT_EQ(cache.failedCount(), 0);
    // What the writer cannot store as it is, it refuses at once.
    SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32));
    EXPECT_FALSE(cache.WriteLater(3, 1.0f, std::move(rgba)));
    EXPECT_FALSE(cache.WriteLater(3, 1.0f, nullptr));
    RasterDiskCache none({});
    EXPECT_FALSE(none.WriteLater(3, 1.0f, Picture(1)));
}

TEST_F(RasterDiskCacheTest, ARunThatEndsRightAfterDrawingStillLeavesItsFiles) {
    {
        RasterDiskCache cache(dir());
        cache.Hold(true);  // nothing is written before the end of the run
        for (std::uint64_t key = 1; key <= 3; ++key) {
            ASSERT_TRUE(cache.WriteLater(key, 1.0f, Picture(static_cast<Uint32>(key))));
        }
    }
    const RasterDiskCache next(dir());
    for (std::uint64_t key = 1; key <= 3; ++key) {
        EXPECT_EQ(Stored(next, key), key);
    }
    // Every file went through its temporary name: none is left.
    for (const auto& entry : fs::directory_iterator(dir())) {
        EXPECT_EQ(entry.path().extension(), ".argb") << entry.path();
    }
}

TEST_F(RasterDiskCacheTest, AFullQueueDropsTheWriteRatherThanWaiting) {
    RasterDiskCache cache(dir());
    cache.Hold(true);
    cache.SetQueueLimit(2 * kW * kH * 4);
    EXPECT_TRUE(cache.WriteLater(1, 1.0f, Picture(1)));
    EXPECT_TRUE(cache.WriteLater(2, 1.0f, Picture(2)));
    EXPECT_FALSE(cache.WriteLater(3, 1.0f, Picture(3)));  // returns with the writer still held
    EXPECT_EQ(cache.droppedCount(), 1);
    cache.Flush();
    EXPECT_EQ(Stored(cache, 1), 1u);
    EXPECT_EQ(Stored(cache, 2), 2u);
    EXPECT_EQ(Stored(cache, 3), std::nullopt);
    // With nothing waiting, a picture larger than the whole queue is still taken.
    cache.Hold(true);
    cache.SetQueueLimit(1);
    EXPECT_TRUE(cache.WriteLater(4, 1.0f, Picture(4, 64, 64)));
    cache.Flush();
    EXPECT_NE(cache.Read(4, 1.0f, 64, 64), nullptr);
}

TEST_F(RasterDiskCacheTest, PruningRemovesTheLeastRecentlyUsedFilesFirst) {
    {
        RasterDiskCache writer(dir());
        for (std::uint64_t key = 1; key <= 5; ++key) {
            ASSERT_TRUE(writer.Write(key, 1.0f, *Picture(static_cast<Uint32>(key))));
        }
    }
    // Written 5, 4, 3, 2, 1 hours ago; the oldest is read back now, and a damaged one read counts for
    // nothing.
    RasterDiskCache cache(dir(), 3 * kFileBytes);
    fs::resize_file(cache.FileFor(2, 1.0f), kFileBytes - 1);
    for (std::uint64_t key = 1; key <= 5; ++key) {
        Age(cache.FileFor(key, 1.0f), static_cast<int>(6 - key));
    }
    EXPECT_EQ(Stored(cache, 1), 1u);
    EXPECT_EQ(Stored(cache, 2), std::nullopt);

    const RasterDiskCache::PruneResult pruned = cache.Prune();
    EXPECT_EQ(pruned.removed, 2);
    EXPECT_EQ(pruned.keptBytes, 3 * kFileBytes);  // 1, 4 and 5
    for (std::uint64_t key = 1; key <= 5; ++key) {
        EXPECT_EQ(fs::exists(cache.FileFor(key, 1.0f)), key != 2 && key != 3) << key;
    }
    // Within the budget, nothing more goes.
    EXPECT_EQ(cache.Prune().removed, 0);
}

TEST_F(RasterDiskCacheTest, PruningTouchesNothingButTheCachesOwnFiles) {
    RasterDiskCache cache(dir(), 0);  // everything of its own goes
    ASSERT_TRUE(cache.Write(1, 1.0f, *Picture(1)));
    const std::string picture = cache.FileFor(1, 1.0f).filename().string();  // "<16 hex>-1000.argb"
    const fs::path outside = assets_.dir() / "elsewhere.argb";
    fs::copy_file(cache.FileFor(1, 1.0f), outside);
    const std::string hex = picture.substr(0, 16);
    const std::vector<std::string> foreign = {
        "notes.txt",
        "scene-" + hex + ".list",  // the prefetch lists
        picture + ".bak",
        hex + "-1000.argb.tmp.x",
        "0123456789ABCDEF-1000.argb",  // not a name the cache gives
        "0123456789abcde-1000.argb",
        "0123456789abcdef-.argb",
        "0123456789abcdef-15x0.argb",
    };
    for (const std::string& name : foreign) {
        std::ofstream(dir() / name) << "kept";
        Age(dir() / name, 48);
    }
    // A link and a folder named as pictures are neither followed nor removed.
    fs::create_symlink(outside, dir() / (hex + "-2000.argb"));
    fs::create_directories(dir() / (hex + "-3000.argb"));
    std::ofstream(dir() / (hex + "-3000.argb") / (hex + "-1000.argb")) << "inside a folder";
    // A temporary file is a write under way unless a run that died left it long ago.
    const fs::path fresh = dir() / (picture + ".7-7.tmp");
    const fs::path stale = dir() / (picture + ".8-9.tmp");
    std::ofstream(fresh) << "being written";
    std::ofstream(stale) << "left by a crash";
    Age(stale, 2);

    const RasterDiskCache::PruneResult pruned = cache.Prune();
    EXPECT_EQ(pruned.removed, 2);
    EXPECT_EQ(pruned.keptBytes, 0u);
    EXPECT_FALSE(fs::exists(cache.FileFor(1, 1.0f)));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    for (const std::string& name : foreign) {
        EXPECT_TRUE(fs::exists(dir() / name)) << name;
    }
    EXPECT_TRUE(fs::is_symlink(dir() / (hex + "-2000.argb")));
    EXPECT_EQ(fs::file_size(outside), kFileBytes);
    EXPECT_TRUE(fs::exists(dir() / (hex + "-3000.argb") / (hex + "-1000.argb")));
}

TEST_F(RasterDiskCacheTest, TheEndOfARunPrunesWhatItsWritesBroughtOverTheBudget) {
    {
        RasterDiskCache old(dir());
        ASSERT_TRUE(old.Write(1, 1.0f, *Picture(1)));
    }
    Age(RasterDiskCache(dir()).FileFor(1, 1.0f), 1);
    {
        RasterDiskCache cache(dir(), 2 * kFileBytes);
        EXPECT_TRUE(cache.WriteLater(2, 1.0f, Picture(2)));
        EXPECT_TRUE(cache.WriteLater(3, 1.0f, Picture(3)));
    }
    const RasterDiskCache next(dir());
    EXPECT_EQ(Stored(next, 1), std::nullopt);
    EXPECT_EQ(Stored(next, 2), 2u);
    EXPECT_EQ(Stored(next, 3), 3u);
}

}  // namespace
