#include "engine/render/RasterDiskCache.h"

#include <SDL.h>
#include <unistd.h>

#include <fmt/format.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic = {'H', 'T', 'R', 'A', 'S', 'T', '0', '1'};

struct Header {
    std::array<char, 8> magic;
    std::uint64_t key;
    std::uint32_t scaleMilli;
    std::uint32_t w;
    std::uint32_t h;
    std::uint32_t reserved;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40);

std::uint32_t ScaleMilli(float scale) {
    return static_cast<std::uint32_t>(std::lround(scale * 1000.0f));
}

// Word-at-a-time, so that checking a full-screen picture costs little next to reading it.
std::uint64_t Checksum(const unsigned char* data, size_t size) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    for (; i < size; ++i) {
        h = (h ^ data[i]) * 0x100000001B3ull;
    }
    return h;
}

// A rasteriser that keeps a picture's proportions rounds one side to its own liking: a 1920 x 1080 picture
// asked for at 2074 x 1166 comes out 2073 x 1166. Such a side is the same picture; a side much further off
// is another size's file.
bool NearSize(std::uint32_t stored, int asked) {
    const long diff = static_cast<long>(stored) - asked;
    return stored > 0 && std::labs(diff) <= 2 + asked / 50;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::uint64_t RasterDiskCache::ContentKey(std::string_view bytes) {
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    for (unsigned char c : bytes) {
        h = (h ^ c) * 0x100000001B3ull;
    }
    return h ^ (static_cast<std::uint64_t>(bytes.size()) << 1);
}

std::filesystem::path RasterDiskCache::FileFor(std::uint64_t key, float scale) const {
    return dir_ / fmt::format("{:016x}-{}.argb", key, ScaleMilli(scale));
}

SurfacePtr RasterDiskCache::Read(std::uint64_t key, float scale, int w, int h) const {
    if (dir_.empty() || w <= 0 || h <= 0) {
        return nullptr;
    }
    FilePtr f(std::fopen(FileFor(key, scale).c_str(), "rb"));
    if (!f) {
        return nullptr;
    }
    Header head{};
    if (std::fread(&head, sizeof head, 1, f.get()) != 1 || head.magic != kMagic || head.key != key ||
        head.scaleMilli != ScaleMilli(scale) || !NearSize(head.w, w) || !NearSize(head.h, h)) {
        return nullptr;
    }
    const int sw = static_cast<int>(head.w);
    const int sh = static_cast<int>(head.h);
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) {
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(sw) * 4 * static_cast<size_t>(sh);
    if (static_cast<size_t>(s->pitch) != static_cast<size_t>(sw) * 4) {
        return nullptr;  // SDL packs 32-bit rows; anything else is not worth a second path
    }
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    if (std::fread(pixels, bytes, 1, f.get()) != 1 || std::fgetc(f.get()) != EOF) {
        return nullptr;  // short, or longer than it says
    }
    const std::uint64_t sum = Checksum(pixels, bytes);
    return sum == head.checksum ? std::move(s) : nullptr;
}

bool RasterDiskCache::Write(std::uint64_t key, float scale, SDL_Surface& surface) const {
    if (dir_.empty() || surface.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        surface.pitch != surface.w * 4) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::filesystem::path target = FileFor(key, scale);
    std::filesystem::path temp = target;
    temp += fmt::format(".{}.tmp", static_cast<long>(getpid()));
    const size_t bytes = static_cast<size_t>(surface.pitch) * static_cast<size_t>(surface.h);
    Header head{kMagic,
                key,
                ScaleMilli(scale),
                static_cast<std::uint32_t>(surface.w),
                static_cast<std::uint32_t>(surface.h),
                0,
                Checksum(static_cast<const unsigned char*>(surface.pixels), bytes)};
    {
        FilePtr f(std::fopen(temp.c_str(), "wb"));
        if (!f) {
            return false;
        }
        const bool ok = std::fwrite(&head, sizeof head, 1, f.get()) == 1 &&
                        std::fwrite(surface.pixels, bytes, 1, f.get()) == 1;
        if (!ok || std::fclose(f.release()) != 0) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
